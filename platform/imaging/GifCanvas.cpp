/*
 * Composites frames onto one RGBA buffer that carries over from frame to frame. Each frame goes
 * through begin, then drawRow for its rows in any order, then finish, which hands out a copy and
 * prepares the buffer for the next frame.
 */
#include "platform/imaging/GifCanvas.h"

#include <gif_lib.h>

#include <algorithm>

GifCanvas::GifCanvas(int width, int height) {
    canvas_.width = width;
    canvas_.height = height;
    canvas_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void GifCanvas::begin(const Area& area, int disposal, int transparent, const ColorMapObject& map) {
    area_ = area;
    disposal_ = disposal;
    transparent_ = transparent;
    // Only the address is kept, so the map must stay alive until the frame's last drawRow.
    map_ = &map;
    // Saved before any row is drawn, for finish() to put back.
    if (disposal_ == DISPOSE_PREVIOUS) previous_ = canvas_;
}

void GifCanvas::drawRow(int frameRow, const std::uint8_t* indexes) {
    int y = area_.top + frameRow;
    if (y >= canvas_.height || area_.left >= canvas_.width) return;
    // On a canvas 10 wide, a frame 5 wide at left 8 draws 2 columns.
    int columns = std::min(area_.width, canvas_.width - area_.left);
    std::uint8_t* out =
        canvas_.rgba.data() +
        (static_cast<std::size_t>(y) * canvas_.width + static_cast<std::size_t>(area_.left)) * 4;
    for (int x = 0; x < columns; ++x, out += 4) {
        int index = indexes[x];
        // A transparent index of -1 matches no byte, so nothing is left out.
        if (index == transparent_ || index >= map_->ColorCount) continue;
        const GifColorType& colour = map_->Colors[index];
        out[0] = colour.Red;
        out[1] = colour.Green;
        out[2] = colour.Blue;
        out[3] = 255;
    }
}

Bitmap GifCanvas::finish() {
    Bitmap shown = canvas_;
    if (disposal_ == DISPOSE_BACKGROUND) clearArea();
    if (disposal_ == DISPOSE_PREVIOUS) canvas_ = std::move(previous_);
    previous_ = Bitmap{};
    return shown;
}

// The background is transparent, as browsers show it, whatever colour the file names.
void GifCanvas::clearArea() {
    int right = std::min(area_.left + area_.width, canvas_.width);
    int bottom = std::min(area_.top + area_.height, canvas_.height);
    // A negative width would turn into a huge count in the cast below.
    if (area_.left >= right) return;
    for (int y = area_.top; y < bottom; ++y) {
        std::uint8_t* start =
            canvas_.rgba.data() + (static_cast<std::size_t>(y) * canvas_.width + area_.left) * 4;
        std::fill(start, start + static_cast<std::size_t>(right - area_.left) * 4, 0);
    }
}
