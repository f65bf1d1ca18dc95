#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imaging/ImageCodec.h"

struct ColorMapObject;

// The full-size picture that a GIF's frames are drawn on, as browsers do it: transparent at the
// start, the transparent colour and colours outside the map left out, parts of a frame outside
// the canvas cut off, and each frame's disposal applied once it has been shown.
class GifCanvas {
  public:
    struct Area {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    GifCanvas(int width, int height);

    // Starts a frame over the area with its disposal mode and transparent colour index.
    void begin(const Area& area, int disposal, int transparent, const ColorMapObject& map);
    // One row of the frame's colour indexes, area.width of them.
    void drawRow(int frameRow, const std::uint8_t* indexes);
    // The canvas as the frame shows it; the frame's disposal is applied afterwards.
    Bitmap finish();

    std::size_t frameBytes() const { return canvas_.rgba.size(); }

  private:
    void clearArea();

    Bitmap canvas_;
    Bitmap previous_;
    Area area_;
    int disposal_ = 0;
    int transparent_ = -1;
    const ColorMapObject* map_ = nullptr;
};
