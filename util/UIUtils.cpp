#include "util/UIUtils.h"

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UITableView.h"

std::shared_ptr<UITableViewCell> UIUtils::newCellByNibName(
    const std::shared_ptr<UITableView>& table, const std::string& nibName) {
    return newCellByNibName(table, nibName, UITableViewCellSelectionStyle::None);
}

std::shared_ptr<UITableViewCell> UIUtils::newCellByNibName(
    const std::shared_ptr<UITableView>& table, const std::string& nibName,
    UITableViewCellSelectionStyle style) {
    if (auto reused = table->dequeueReusableCellWithIdentifier(nibName)) {
        reused->setTag(0);
        return reused;
    }
    auto load = InterfaceLoader::load(nibName, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(load.objects.front());
    if (!cell) return nullptr;
    cell->setSelectionStyle(style);
    cell->setTag(1);
    return cell;
}
