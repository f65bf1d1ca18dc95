/*
 * Turns a JSON description into live views in three phases: build creates the tree and queues the
 * outlets and actions it finds, bind resolves the queued names against a target object, and then
 * the views are awakened. The first problem ends the load and comes back as text that names the
 * file and, for a problem in a view, its place in the tree. load takes parsed files from a cache
 * while loadFile reads its file each time, and both finish in loadJson. After a load, unbound
 * compares the names that were bound with those the target declares.
 */
#include "platform/uikit/InterfaceLoader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "platform/foundation/Files.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/PropertyValues.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ViewClasses.h"

namespace {

// The event names a file may use; collectActions refuses any other.
const std::map<std::string, unsigned>& controlEvents() {
    static const std::map<std::string, unsigned> events = {
        {"touchDown", UIControlEvents::TouchDown},
        {"touchUpInside", UIControlEvents::TouchUpInside},
        {"touchUpOutside", UIControlEvents::TouchUpOutside},
        {"valueChanged", UIControlEvents::ValueChanged},
        {"editingDidBegin", UIControlEvents::EditingDidBegin},
        {"editingChanged", UIControlEvents::EditingChanged},
        {"editingDidEnd", UIControlEvents::EditingDidEnd},
        {"editingDidEndOnExit", UIControlEvents::EditingDidEndOnExit},
    };
    return events;
}

// Keys that build handles in steps of their own. applyProperties has to let them pass, since they
// need not be in a class's property table.
const std::set<std::string>& structuralKeys() {
    static const std::set<std::string> keys = {"class", "frame", "outlet", "actions", "subviews"};
    return keys;
}

// One load: builds the tree, collects the bindings, and applies them only at the end.
class Builder {
  public:
    // A builder serves a single run: its queues and error text are not cleared afterwards.
    Builder(std::string file, std::shared_ptr<NSObject> owner)
        : file_(std::move(file)), owner_(std::move(owner)) {}

    InterfaceLoad run(const json& document) {
        InterfaceLoad result;
        std::vector<json> tops;
        // A lone object is treated as a list of one, so its place in messages is "[0]" too.
        if (document.is_array())
            tops.assign(document.begin(), document.end());
        else
            tops.push_back(document);
        if (tops.empty()) return fail(result, "holds no view");
        for (std::size_t i = 0; i < tops.size(); ++i) {
            auto view = build(tops[i], "[" + std::to_string(i) + "]");
            // error_ was filled by failAt at the point where the build stopped.
            if (!view) return fail(result, error_);
            result.objects.push_back(view);
            // Without an owner, the first top view becomes the target of the outlets and actions
            // of the whole file, including those in later top views.
            if (i == 0 && !owner_) target_ = view;
        }
        if (owner_) target_ = owner_;
        // Binding waits until the last tree is built, so a fault in the structure of a later view
        // is found before the target is touched.
        std::string problem = bind(result);
        if (!problem.empty()) return fail(result, problem);
        // Runs after binding, so awakeFromNib can already use the outlets. built_ holds views in
        // creation order, which awakens a parent before its subviews.
        for (const auto& view : built_) view->awakeFromNib();
        return result;
    }

  private:
    // A name waiting to be resolved, with the view it belongs to. where is kept for error
    // messages, and events is used only by actions.
    struct Pending {
        std::string where;
        std::string name;
        bool isAction = false;
        std::shared_ptr<UIView> view;
        unsigned events = 0;
    };

    InterfaceLoad fail(InterfaceLoad& result, const std::string& why) {
        // A failed load hands out no views, not even top views that were built without trouble.
        result.objects.clear();
        result.error = file_ + ": " + why;
        return result;
    }

    // Returns null so that build can fail in one statement; the callers that return bool ignore
    // the result and return false themselves.
    std::shared_ptr<UIView> failAt(const std::string& where, const std::string& why) {
        error_ = where + ": " + why;
        return nullptr;
    }

    // Builds one view and, through buildSubviews, all below it. where grows with the depth: the
    // third subview of the first top view is "[0].subviews[2]". Null means that error_ says why.
    std::shared_ptr<UIView> build(const json& node, const std::string& where) {
        if (!node.is_object()) return failAt(where, "a view must be an object");
        auto classNode = node.find("class");
        if (classNode == node.end() || !classNode->is_string())
            return failAt(where, "a view needs a class");
        std::string className = classNode->get<std::string>();
        const ViewClass* viewClass = ViewClasses::find(className);
        if (!viewClass) return failAt(where, "unknown class " + className);
        auto view = viewClass->make();
        // Recorded before its subviews are built, which puts parents ahead of children in built_.
        built_.push_back(view);
        // The frame comes first, so property setters run on a view that already has its size.
        if (!applyFrame(node, *view, where)) return nullptr;
        if (!applyProperties(node, className, *view, where)) return nullptr;
        if (!collectOutlet(node, view, where) || !collectActions(node, view, where)) return nullptr;
        return buildSubviews(node, view, where) ? view : nullptr;
    }

    // In the order of the class's tables, after every key was found to be known.
    bool applyProperties(const json& node, const std::string& className, UIView& view,
                         const std::string& where) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // This pass only checks keys, so a misspelt one is reported before any property of
            // this view is set.
            if (structuralKeys().count(it.key()) || ViewClasses::property(className, it.key()))
                continue;
            failAt(where, "unknown property " + it.key() + " of " + className);
            return false;
        }
        // Walks the class's table and not the node, so the order of the keys in the file has no
        // influence on the order in which setters run.
        for (const auto* entry : ViewClasses::properties(className)) {
            auto value = node.find(entry->first);
            if (value == node.end()) continue;
            // A setter reports a bad value by returning text; an empty string means the value was
            // taken.
            std::string problem = entry->second(view, *value);
            if (problem.empty()) continue;
            failAt(where, problem);
            return false;
        }
        return true;
    }

    bool applyFrame(const json& node, UIView& view, const std::string& where) {
        auto frame = node.find("frame");
        // Without a frame the view keeps the one it was made with.
        if (frame == node.end()) return true;
        CGRect rect;
        if (!property_values::read(*frame, rect)) {
            failAt(where, "frame must be [x, y, width, height]");
            return false;
        }
        view.setFrame(rect);
        return true;
    }

    bool collectOutlet(const json& node, const std::shared_ptr<UIView>& view,
                       const std::string& where) {
        auto outlet = node.find("outlet");
        if (outlet == node.end()) return true;
        if (!outlet->is_string() || outlet->get<std::string>().empty()) {
            failAt(where, "outlet must be a name");
            return false;
        }
        // The view keeps the name itself as well; connecting it to the target waits for bind.
        view->setOutletName(outlet->get<std::string>());
        pending_.push_back({where, outlet->get<std::string>(), false, view, 0});
        return true;
    }

    bool collectActions(const json& node, const std::shared_ptr<UIView>& view,
                        const std::string& where) {
        auto actions = node.find("actions");
        if (actions == node.end()) return true;
        // Checking for a control here is what allows bind to use a static cast later.
        if (!actions->is_object() || !std::dynamic_pointer_cast<UIControl>(view)) {
            failAt(where, "actions need a control and an object of event: action");
            return false;
        }
        for (auto it = actions->begin(); it != actions->end(); ++it) {
            auto event = controlEvents().find(it.key());
            if (event == controlEvents().end()) {
                failAt(where, "unknown control event " + it.key());
                return false;
            }
            if (!it.value().is_string()) {
                failAt(where, "action of " + it.key() + " must be a name");
                return false;
            }
            // Each event gets an entry of its own, so one control can send different actions for
            // different events.
            pending_.push_back({where, it.value().get<std::string>(), true, view, event->second});
        }
        return true;
    }

    bool buildSubviews(const json& node, const std::shared_ptr<UIView>& view,
                       const std::string& where) {
        auto subviews = node.find("subviews");
        if (subviews == node.end()) return true;
        if (!subviews->is_array()) {
            failAt(where, "subviews must be a list");
            return false;
        }
        for (std::size_t i = 0; i < subviews->size(); ++i) {
            auto child = build((*subviews)[i], where + ".subviews[" + std::to_string(i) + "]");
            if (!child) return false;
            // A child is attached only once its own subtree is complete, and in list order.
            view->addSubview(child);
        }
        return true;
    }

    // Checks every binding first, then applies them all.
    std::string bind(InterfaceLoad& result) {
        // target_ is set by now: run refuses an empty list, and a first view that failed to build
        // has already ended the load.
        const Outlets& table = target_->outlets();
        // Steps are held back until the whole queue has been checked. If the third name is
        // unknown, the first two have not been connected either, and the target is left as it was.
        std::vector<std::function<void()>> apply;
        for (const auto& p : pending_) {
            auto kind = p.isAction ? OutletEntry::Kind::Action : OutletEntry::Kind::Outlet;
            const OutletEntry* entry = table.find(kind, p.name);
            std::string owner = target_->className();
            if (!entry)
                return p.where + ": unknown " + (p.isAction ? "action " : "outlet ") + p.name +
                       " of " + owner;
            if (p.isAction) {
                // Names go into a set, so an action used by several controls is listed once.
                result.actions.insert(p.name);
                // The entry p is copied because the step outlives this turn of the loop. Capturing
                // this is enough for target_, as the steps run before bind returns.
                apply.push_back([this, entry, p] {
                    auto control = std::static_pointer_cast<UIControl>(p.view);
                    control->addTarget(TargetAction(target_, entry->invoke), p.events);
                });
                continue;
            }
            result.outlets.insert(p.name);
            // The target can refuse a view for this outlet, and its reason is reported with the
            // place of the view.
            std::string problem = entry->check(*target_, p.view);
            if (!problem.empty()) return p.where + ": " + problem;
            apply.push_back([this, entry, p] { entry->bind(*target_, p.view); });
        }
        for (auto& step : apply) step();
        return "";
    }

    std::string file_;
    std::shared_ptr<NSObject> owner_;
    std::shared_ptr<NSObject> target_;
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<UIView>> built_;
    std::string error_;
};

// The file's tree, or nothing with why.
std::optional<json> readDocument(const std::filesystem::path& path, std::string& error) {
    // Errors carry the file name without its folder, in the same form as those from Builder.
    auto text = Files::read(path);
    if (!text) {
        error = path.filename().string() + ": cannot be read";
        return std::nullopt;
    }
    auto document = Json::parse(*text);
    if (!document) error = path.filename().string() + ": is not JSON";
    return document;
}

// The parsed files by path: a screen, cell or page laid out again builds its views from the kept
// tree instead of reading and parsing its file again. A file that cannot be read or parsed is
// not kept, so that it is reported again at the next use.
std::shared_ptr<const json> keptDocument(const std::filesystem::path& path, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const json>> kept;
    // Held through reading and parsing as well, so two threads asking for the same new file parse
    // it once; requests for other files wait meanwhile.
    std::lock_guard lock(mutex);
    auto found = kept.find(path.string());
    // A kept tree is returned without looking at the disk, so a file edited after its first
    // successful load is not seen here until the process restarts.
    if (found != kept.end()) return found->second;
    auto document = readDocument(path, error);
    if (!document) return nullptr;
    // Const and shared: callers read the tree after the lock is released, and none of them can
    // change it for the others.
    auto parsed = std::make_shared<const json>(std::move(*document));
    kept.emplace(path.string(), parsed);
    return parsed;
}

}  // namespace

InterfaceLoad InterfaceLoader::load(const std::string& name,
                                    const std::shared_ptr<NSObject>& owner) {
    InterfaceLoad result;
    auto path = Resources::pathFor(name + ".json");
    // An empty path means the name was turned down, which is reported apart from a file that
    // cannot be read.
    if (path.empty()) {
        result.error = name + ".json: not a resource name";
        return result;
    }
    auto document = keptDocument(path, result.error);
    if (!document) return result;
    return loadJson(*document, path.filename().string(), owner);
}

InterfaceLoad InterfaceLoader::loadFile(const std::filesystem::path& path,
                                        const std::shared_ptr<NSObject>& owner) {
    InterfaceLoad result;
    // Goes past the cache in both directions: it sees the file as it is now, and the parsed tree
    // is not kept for load.
    auto document = readDocument(path, result.error);
    if (!document) return result;
    return loadJson(*document, path.filename().string(), owner);
}

InterfaceLoad InterfaceLoader::loadJson(const json& document, const std::string& fileName,
                                        const std::shared_ptr<NSObject>& owner) {
    // Each load gets a fresh builder, so views and pending names are not shared between loads of
    // the same document.
    return Builder(fileName, owner).run(document);
}

// Lists what the target declares but the load did not connect, in the order of the target's table.
// bind catches the opposite case, a name in the file that the target does not declare.
std::vector<std::string> InterfaceLoader::unbound(const InterfaceLoad& load, NSObject& target) {
    std::vector<std::string> missing;
    for (const auto& entry : target.outlets().entries()) {
        bool isAction = entry.kind == OutletEntry::Kind::Action;
        // Outlets and actions are compared separately, so an outlet does not count as bound
        // because an action has the same name.
        const auto& bound = isAction ? load.actions : load.outlets;
        if (!bound.count(entry.name))
            missing.push_back((isAction ? "action " : "outlet ") + entry.name);
    }
    return missing;
}
