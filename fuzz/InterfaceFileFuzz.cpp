// An interface file: loaded without an owner, then what it built is drawn on a window.
#include <memory>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualClock.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Resources::setRoot(QWJDS_RESOURCES_DIR);
        return true;
    }();
    (void)ready;
    auto document = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) return 0;
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    auto loaded = InterfaceLoader::loadJson(*document, "Fuzz.json", nullptr);
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    for (const auto& object : loaded.objects)
        if (auto view = std::dynamic_pointer_cast<UIView>(object)) window->addSubview(view);
    ScreenRenderer::render(window.get(), 1);
    // Timers and delayed calls the views set up run out here.
    RunLoop::main().advance(5.0);
    return 0;
}
