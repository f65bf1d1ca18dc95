/*
 * Decodes GIF data from memory through giflib into full-canvas RGBA frames with their durations.
 * The decode loop walks the records: an extension fills in the control values that the next image
 * uses, and an image is drawn over the canvas left by the frames before it. Each finished canvas
 * is copied out before the frame's disposal prepares it for the next one. Size and memory limits
 * are tested before the canvas or a frame is allocated.
 */
#include "platform/kit/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double defaultDelay = 0.1;  // seconds, for a delay of 0 or none, as browsers show it

// The read position giflib advances through UserData; the data itself is only viewed, so the
// caller's buffer must outlive the decoding.
struct GifInput {
    std::string_view data;
    std::size_t offset = 0;

    bool atEnd() const { return offset >= data.size(); }
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    if (length <= 0) return 0;
    // Near the end fewer bytes are copied than asked for, and giflib takes the short count as a
    // failed read.
    std::size_t count =
        std::min(static_cast<std::size_t>(length), input->data.size() - input->offset);
    std::memcpy(out, input->data.data() + input->offset, count);
    input->offset += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// What a graphic control extension says about the frame that follows it.
struct FrameControl {
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    double delay = defaultDelay;
};

FrameControl controlFrom(const GraphicsControlBlock& block) {
    FrameControl control;
    control.disposal = block.DisposalMode;
    control.transparent = block.TransparentColor;
    // The file counts in hundredths of a second: 5 becomes 0.05. Zero keeps the default.
    if (block.DelayTime > 0) control.delay = block.DelayTime / 100.0;
    return control;
}

bool readExtension(GifFileType* gif, FrameControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    GraphicsControlBlock gcb{};
    // A malformed control block is ignored, as browsers do.
    if (code == GRAPHICS_EXT_FUNC_CODE && block &&
        DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
        control = controlFrom(gcb);
    // The remaining sub-blocks must be consumed, or the next record would be read from the middle
    // of this extension.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// The canvas rows in the order an interlaced or plain frame delivers them.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Four passes cover each row once: a height of 8 gives 0, then 4, then 2 and 6, then 1, 3, 5
    // and 7.
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

struct FrameArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void drawRow(Bitmap& canvas, const FrameArea& area, int frameRow, const GifPixelType* indexes,
             const ColorMapObject& map, int transparent) {
    int y = area.top + frameRow;
    if (y < 0 || y >= canvas.height) return;
    // Cuts the row at the canvas's right edge: a frame 10 wide at left 8 on a canvas 12 wide draws
    // 4 columns.
    int columns = std::min(area.width, canvas.width - area.left);
    std::uint8_t* out =
        canvas.rgba.data() +
        (static_cast<std::size_t>(y) * canvas.width + static_cast<std::size_t>(area.left)) * 4;
    for (int x = 0; x < columns; ++x, out += 4) {
        int index = indexes[x];
        // Skipped pixels keep what earlier frames drew. NO_TRANSPARENT_COLOR is negative and so
        // matches no index, and an index beyond the colour map has no colour to read.
        if (index == transparent || index >= map.ColorCount) continue;
        const GifColorType& colour = map.Colors[index];
        out[0] = colour.Red;
        out[1] = colour.Green;
        out[2] = colour.Blue;
        out[3] = 255;
    }
}

// Clears to transparent black rather than to the file's background colour.
void clearArea(Bitmap& canvas, const FrameArea& area) {
    int right = std::min(area.left + area.width, canvas.width);
    int bottom = std::min(area.top + area.height, canvas.height);
    // For a frame wholly to the right of the canvas the width below would be negative and turn
    // huge as a size_t.
    if (area.left >= right) return;
    for (int y = area.top; y < bottom; ++y) {
        std::uint8_t* start =
            canvas.rgba.data() + (static_cast<std::size_t>(y) * canvas.width + area.left) * 4;
        std::fill(start, start + static_cast<std::size_t>(right - area.left) * 4, 0);
    }
}

class FrameReader {
  public:
    // Allocates the canvas at once, so the caller checks the screen size against the limits first.
    // It starts fully transparent.
    FrameReader(GifFileType* gif, const ImageLimits& limits) : gif_(gif), limits_(limits) {
        canvas_.width = gif->SWidth;
        canvas_.height = gif->SHeight;
        canvas_.rgba.assign(static_cast<std::size_t>(canvas_.width) * canvas_.height * 4, 0);
    }

    // Draws the next frame, keeps a copy of the canvas, then applies the frame's disposal.
    bool read(const FrameControl& control, AnimatedImage& out) {
        if (DGifGetImageDesc(gif_) == GIF_ERROR) return false;
        const GifImageDesc& desc = gif_->Image;
        // A frame's own colour map takes precedence over the global one; with neither, the frame
        // cannot be drawn.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif_->SColorMap;
        if (!map || !limits_.allows(desc.Width, desc.Height)) return false;
        FrameArea area{desc.Left, desc.Top, desc.Width, desc.Height};
        Bitmap previous;
        // Must be taken before drawing, and only this disposal pays for the extra copy.
        if (control.disposal == DISPOSE_PREVIOUS) previous = canvas_;
        if (!drawFrame(area, desc.Interlace, *map, control.transparent)) return false;
        out.frames.push_back(canvas_);
        out.durations.push_back(control.delay);
        if (control.disposal == DISPOSE_BACKGROUND) clearArea(canvas_, area);
        if (control.disposal == DISPOSE_PREVIOUS) canvas_ = std::move(previous);
        return true;
    }

    std::size_t frameBytes() const { return canvas_.rgba.size(); }

  private:
    bool drawFrame(const FrameArea& area, bool interlaced, const ColorMapObject& map,
                   int transparent) {
        std::vector<GifPixelType> line(static_cast<std::size_t>(area.width));
        // Lines are read in file order, while row says where each one belongs in the frame.
        for (int row : rowOrder(area.height, interlaced)) {
            if (DGifGetLine(gif_, line.data(), area.width) == GIF_ERROR) return false;
            drawRow(canvas_, area, row, line.data(), map, transparent);
        }
        return true;
    }

    GifFileType* gif_;
    // Held by reference, so the limits must outlive the reader.
    const ImageLimits& limits_;
    Bitmap canvas_;
};

}  // namespace

bool GifDecoder::matches(std::string_view data) {
    return data.substr(0, 6) == "GIF87a" || data.substr(0, 6) == "GIF89a";
}

std::optional<AnimatedImage> GifDecoder::decode(std::string_view data, const ImageLimits& limits,
                                                Frames frames) {
    GifInput input{data};
    int error = 0;
    // Declared after input, so the handle closes before the data source it points to goes away.
    GifHandle gif(DGifOpen(&input, readFromMemory, &error));
    if (!gif || !limits.allows(gif->SWidth, gif->SHeight)) return std::nullopt;
    FrameReader reader(gif.get(), limits);
    AnimatedImage image;
    FrameControl control;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            // Many files end without the trailer; ending between records is taken as an end.
            if (input.atEnd() && !image.frames.empty()) return image;
            return std::nullopt;
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif.get(), control)) return std::nullopt;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
        // Counts the frame about to be read, so the limits apply before its copy is made.
        std::size_t count = image.frames.size() + 1;
        if (frames == Frames::All && count > static_cast<std::size_t>(limits.maxFrames))
            return std::nullopt;
        // Each frame costs a whole canvas, however small its own area: at 100 by 100 pixels a
        // third frame brings the total to 120,000 bytes.
        if (count * reader.frameBytes() > limits.maxDecodedBytes) return std::nullopt;
        if (!reader.read(control, image)) return std::nullopt;
        // Control values hold for one image only; the next starts from the defaults unless an
        // extension precedes it.
        control = FrameControl{};
        if (frames == Frames::First) return image;
    }
    // A file that reaches its trailer without an image counts as a failure.
    if (image.frames.empty()) return std::nullopt;
    return image;
}
