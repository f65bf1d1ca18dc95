/*
 * Builds small PNG, JPEG and GIF files in memory, and plain bitmaps to set against decoded
 * results. A caller describes the picture in a plan or passes raw samples, and the builder drives
 * libpng, libjpeg or giflib through its write calls in the order the library needs. PNG and GIF
 * bytes stream through an append callback into the string that is returned, while libjpeg fills a
 * heap buffer that is copied into one at the end. Sample sizes are not checked against the
 * dimensions, so the caller must supply enough data for the encoders to read.
 */
#pragma once

// Small images built in the tests with the libraries' own encoders, so that the decoders are
// checked against files they did not write themselves.

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/imaging/ImageCodec.h"

namespace fixtures {

struct PngPlan {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // One entry for each image row, because png_write_image reads as many row pointers as the
    // header's height. Packing counts in bits: a row of three 4-bit pixels takes 2 bytes.
    std::vector<std::vector<std::uint8_t>> rows;  // packed as the colour type and depth say
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    // A single colour key for grey or RGB images; palette images carry their transparency in
    // paletteAlpha instead.
    std::optional<png_color_16> transparentColour;
};

// libpng hands over the file in pieces, and the io pointer is the string given to
// png_set_write_fn, so each piece goes on the end.
inline void appendPng(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// A libpng error here aborts the test binary: the plans are fixed and valid.
inline std::string buildPng(const PngPlan& plan) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth, plan.colourType,
                 plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency are stored in info and must be set before png_write_info, which
    // writes the chunks that go ahead of the image data.
    if (!plan.palette.empty())
        png_set_PLTE(png, info, plan.palette.data(), static_cast<int>(plan.palette.size()));
    if (!plan.paletteAlpha.empty())
        png_set_tRNS(png, info, plan.paletteAlpha.data(),
                     static_cast<int>(plan.paletteAlpha.size()), nullptr);
    if (plan.transparentColour) png_set_tRNS(png, info, nullptr, 0, &*plan.transparentColour);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // libpng wants non-const row pointers although writing only reads them. Each row is given once
    // at full width even for Adam7, as png_write_image makes the passes itself.
    for (const auto& row : plan.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG written by libjpeg directly, for colour spaces our encoder does not write.
inline std::string buildJpeg(int width, int height, J_COLOR_SPACE space, int components,
                             const std::vector<std::uint8_t>& samples,
                             const std::vector<jpeg_scan_info>& scans = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate with malloc. Pointer and size are final only
    // after jpeg_finish_compress, and the memory is then ours to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so that is set first; quality and scans change the
    // defaults and so come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (!scans.empty()) {
        // libjpeg borrows the scan script, so the vector has to outlive the compression.
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Samples are packed without padding, and jpeg_write_scanlines advances next_scanline.
        // With width 4 and 3 components, row 2 starts at byte 24.
        auto row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

struct GifFramePlan {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Kept in display order even for an interlaced frame; buildGif does the reordering when it
    // writes.
    std::vector<GifPixelType> indexes;  // row by row, top first
    std::optional<GraphicsControlBlock> control;
    bool interlaced = false;
};

inline GraphicsControlBlock control(int delayCentiseconds, int disposal,
                                    int transparent = NO_TRANSPARENT_COLOR) {
    GraphicsControlBlock block{};
    block.DisposalMode = disposal;
    block.DelayTime = delayCentiseconds;
    block.TransparentColor = transparent;
    return block;
}

// giflib takes the returned count as the bytes written, and anything but length would be a write
// error.
inline int appendGif(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Rows in the order an interlaced frame stores them.
inline std::vector<int> storedRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // The four GIF passes. A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

// The palette's length must be a power of two.
inline std::string buildGif(int width, int height, const std::vector<GifColorType>& palette,
                            const std::vector<GifFramePlan>& frames) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendGif, &error);
    // Graphics control blocks belong to GIF89a, and the version has to be chosen before the screen
    // descriptor, which writes the file's signature.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    // The screen descriptor keeps its own copy of the colour map, so this one can go at once.
    GifFreeMapObject(map);
    for (const auto& frame : frames) {
        // A graphics control block applies to the image that follows it, so it is written ahead of
        // the frame's descriptor.
        if (frame.control) {
            GifByteType extension[4];
            EGifGCBToExtension(&*frame.control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        }
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                         nullptr);
        // EGifPutLine writes rows as they come, so interlacing has to be done by the order of the
        // calls.
        for (int y : storedRowOrder(frame.height, frame.interlaced)) {
            auto row = const_cast<GifPixelType*>(frame.indexes.data() + y * frame.width);
            EGifPutLine(gif, row, frame.width);
        }
    }
    // Closing writes the trailer and frees gif, so out is complete only from here.
    EGifCloseFile(gif, &error);
    return out;
}

// Takes the four bytes of one pixel and repeats them: a 3 by 2 image gets 24 bytes.
inline Bitmap solid(int width, int height, std::vector<std::uint8_t> rgba) {
    Bitmap image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
    return image;
}

// The point must lie inside the image. At width 3, the pixel at x 1, y 2 starts at byte (2 * 3 +
// 1) * 4 = 28.
inline std::vector<std::uint8_t> pixel(const Bitmap& image, int x, int y) {
    auto start = image.rgba.begin() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {start, start + 4};
}

}  // namespace fixtures
