/*
 * Keeps at most one picture in a single slot. prepare() fills the slot, and take() empties it
 * whatever the outcome: the surface goes to the caller or is destroyed.
 */
#include "platform/render/FirstFrame.h"

#include <cairo.h>

#include <cstdint>
#include <utility>

#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/DisplayChanges.h"

namespace {

struct Prepared {
    cairo_surface_t* surface = nullptr;
    const UIView* root = nullptr;
    double scale = 0;
    std::uint64_t changes = 0;
    double changesAt = 0;
    std::vector<MovingPart> moving;
};

Prepared& prepared() {
    static Prepared kept;
    return kept;
}

}  // namespace

void FirstFrame::prepare(const UIView* root, double scale) {
    Prepared& kept = prepared();
    // A picture that was never taken is still owned by the slot, so a second prepare() frees it
    // first.
    if (kept.surface) cairo_surface_destroy(kept.surface);
    kept.surface =
        ScreenRenderer::renderSurface(root, scale, nullptr, &kept.changesAt, &kept.moving);
    // Kept only to compare addresses in take(); it is never dereferenced.
    kept.root = root;
    kept.scale = scale;
    kept.changes = DisplayChanges::count();
}

cairo_surface_t* FirstFrame::take(const UIView* root, double scale, double* changesAt,
                                  std::vector<MovingPart>* moving) {
    Prepared& kept = prepared();
    cairo_surface_t* surface = kept.surface;
    const bool current = surface && kept.root == root && kept.scale == scale &&
                         kept.changes == DisplayChanges::count();
    const double moves = kept.changesAt;
    std::vector<MovingPart> parts = std::move(kept.moving);
    // Prepared frees nothing itself, so the surface, time and parts are copied out before this
    // reset.
    kept = Prepared();
    if (current && changesAt) *changesAt = moves;
    if (current && moving) *moving = std::move(parts);
    if (current) return surface;
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
}
