/*
 * Fills a table of drawing entry points from a library opened at run time and hands the same table
 * to each caller.
 */
#include "platform/automation/DrawingLibrary.h"

#include "platform/foundation/LoadableLibrary.h"

bool DrawingLibrary::load(std::string& why) {
    void* library = LoadableLibrary::open(kRenderLibrary, why);
    auto resolve = [&](const char* name, auto& slot) {
        return LoadableLibrary::resolve(library, name, kRenderLibrary, slot, why);
    };
    // A null library stops the chain before a name is looked up, and the first missing entry ends
    // it.
    return library && resolve("qwjdsRenderInstallTextMetrics", installTextMetrics) &&
           resolve("qwjdsRenderScreenshot", screenshot) &&
           resolve("qwjdsRenderPrepareFirstFrame", prepareFirstFrame);
}

const DrawingLibrary* DrawingLibrary::shared(std::string* why) {
    static auto* once = new LoadedOnce<DrawingLibrary>();
    return once->get(why);
}
