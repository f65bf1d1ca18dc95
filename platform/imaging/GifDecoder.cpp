/*
 * Walks the records of a GIF held in memory and turns its frames into full-canvas bitmaps with
 * delays. giflib pulls bytes through readFromMemory; decode() sends extensions to readExtension,
 * which fills the FrameControl for the coming frame, and images to readFrame, which draws through
 * the one GifCanvas. Order matters, since each frame builds on what the last one left there. A
 * broken record refuses the whole file, even when earlier frames were good.
 */
#include "platform/imaging/GifDecoder.h"

#include "platform/imaging/GifCanvas.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double defaultDelay = 0.1;  // seconds, for a delay of 0 or none, as browsers show it

struct GifInput {
    std::string_view data;
    std::size_t offset = 0;

    bool atEnd() const { return offset >= data.size(); }
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    if (length <= 0) return 0;
    // Near the end fewer bytes are handed over than asked for, and giflib takes the short count as
    // a read error.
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
    // The file counts in hundredths of a second: 5 becomes 0.05. A 0 keeps the default.
    if (block.DelayTime > 0) control.delay = block.DelayTime / 100.0;
    return control;
}

bool readExtension(GifFileType* gif, FrameControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // In a giflib block the first byte is the length and the data follows, hence block[0] and
    // block + 1 below.
    GraphicsControlBlock gcb{};
    // A malformed control block is ignored, as browsers do.
    if (code == GRAPHICS_EXT_FUNC_CODE && block &&
        DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
        control = controlFrom(gcb);
    // The remaining sub-blocks must be read even when unused, or the next record would be looked
    // for in the middle of this one.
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
    // Four passes fill in the gaps: for height 10 they give 0 8, then 4, then 2 6, then 1 3 5 7 9.
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

// Reads the next frame onto the canvas and adds what it shows.
bool readFrame(GifFileType* gif, const ImageLimits& limits, const FrameControl& control,
               GifCanvas& canvas, AnimatedImage& out) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& desc = gif->Image;
    // A frame's own colour map goes before the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    // Checked before the line buffer is sized from the frame's width, which may differ from the
    // canvas.
    if (!map || !limits.allows(desc.Width, desc.Height)) return false;
    canvas.begin({desc.Left, desc.Top, desc.Width, desc.Height}, control.disposal,
                 control.transparent, *map);
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    for (int row : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
        canvas.drawRow(row, line.data());
    }
    // Both lists grow only after the last row was read, so they stay equally long.
    out.frames.push_back(canvas.finish());
    out.durations.push_back(control.delay);
    return true;
}

}  // namespace

bool GifDecoder::matches(std::string_view data) {
    return data.substr(0, 6) == "GIF87a" || data.substr(0, 6) == "GIF89a";
}

std::optional<AnimatedImage> GifDecoder::decode(std::string_view data, const ImageLimits& limits,
                                                Frames frames) {
    // Declared before the handle, so it outlives the giflib object that points to it.
    GifInput input{data};
    int error = 0;
    GifHandle gif(DGifOpen(&input, readFromMemory, &error));
    if (!gif || !limits.allows(gif->SWidth, gif->SHeight)) return std::nullopt;
    GifCanvas canvas(gif->SWidth, gif->SHeight);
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
        // Counts the frame about to be read, so the caps refuse it before it is decoded.
        std::size_t count = image.frames.size() + 1;
        if (frames == Frames::All && count > static_cast<std::size_t>(limits.maxFrames))
            return std::nullopt;
        // Each frame costs a full canvas, however small its own area. At 1000 by 1000 that is
        // 4,000,000 bytes, so the default cap admits 67 frames and refuses the 68th.
        if (count * canvas.frameBytes() > limits.maxDecodedBytes) return std::nullopt;
        if (!readFrame(gif.get(), limits, control, canvas, image)) return std::nullopt;
        // A control block holds for one frame; the next starts from the defaults again.
        control = FrameControl{};
        // Returns without reading further, so damage after the first frame goes unnoticed here.
        if (frames == Frames::First) return image;
    }
    if (image.frames.empty()) return std::nullopt;
    return image;
}
