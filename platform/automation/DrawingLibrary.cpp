#include "platform/automation/DrawingLibrary.h"

#include <mutex>

#include "platform/foundation/LoadableLibrary.h"

namespace {

struct Loaded {
    std::once_flag once;
    const DrawingLibrary* library = nullptr;
    std::string failure;
};

Loaded& loaded() {
    static Loaded* state = new Loaded();
    return *state;
}

template <class Function>
bool resolve(void* library, const char* name, Function& slot, std::string& why) {
    slot = reinterpret_cast<Function>(LoadableLibrary::symbol(library, name, kRenderLibrary, why));
    return slot != nullptr;
}

}  // namespace

bool DrawingLibrary::load(std::string& why) {
    void* library = LoadableLibrary::open(kRenderLibrary, why);
    return library && resolve(library, "qwjdsRenderInstallTextMetrics", installTextMetrics, why) &&
           resolve(library, "qwjdsRenderScreenshot", screenshot, why) &&
           resolve(library, "qwjdsRenderPrepareFirstFrame", prepareFirstFrame, why);
}

const DrawingLibrary* DrawingLibrary::shared(std::string* why) {
    Loaded& state = loaded();
    std::call_once(state.once, [&state] {
        auto* library = new DrawingLibrary();
        if (library->load(state.failure)) {
            state.library = library;
        } else {
            delete library;
        }
    });
    if (!state.library && why) *why = state.failure;
    return state.library;
}
