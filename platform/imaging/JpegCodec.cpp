#include "platform/imaging/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <vector>

// libjpeg reports errors by longjmp. Every function that calls setjmp below keeps nothing with a
// destructor of its own: what must be freed lives in a session object of the caller, whose
// destructor runs after the jump has landed.

namespace {

struct ErrorManager {
    jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    bool truncated = false;
};

ErrorManager& manager(j_common_ptr info) {
    return *reinterpret_cast<ErrorManager*>(info->err);
}

void raise(j_common_ptr info) {
    std::longjmp(manager(info).jump, 1);
}

// Warnings are not printed. A scan that ran out of data, met a marker before its end or lost
// its restart markers is remembered, since libjpeg then pads the picture with grey and carries
// on.
void noteWarning(j_common_ptr info, int level) {
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)
        manager(info).truncated = true;
}

void printNothing(j_common_ptr) {}

// A progressive file can hold thousands of tiny scans that cost far more time than their bytes
// suggest; real files have a few dozen. libjpeg-turbo's own tools stop at the same number.
constexpr int maxScans = 500;

void limitScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > maxScans) raise(info);
}

void install(ErrorManager& error) {
    jpeg_std_error(&error.base);
    error.base.error_exit = raise;
    error.base.emit_message = noteWarning;
    error.base.output_message = printNothing;
}

struct DecodeSession {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    jpeg_progress_mgr progress{};
    bool created = false;
    bool cmyk = false;
    Bitmap bitmap;
    std::vector<JSAMPLE> row;

    DecodeSession() {
        install(error);
        info.err = &error.base;
        progress.progress_monitor = limitScans;
    }
    ~DecodeSession() {
        if (created) jpeg_destroy_decompress(&info);
    }
    DecodeSession(const DecodeSession&) = delete;
    DecodeSession& operator=(const DecodeSession&) = delete;
};

bool isCmyk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Reads the header and checks the size before any pixel memory is taken.
bool readHeader(DecodeSession& s, std::string_view data, const ImageLimits& limits) {
    if (setjmp(s.error.jump)) return false;
    jpeg_create_decompress(&s.info);
    s.created = true;
    s.info.progress = &s.progress;
    jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK) return false;
    // At most 65535 each by the format.
    int width = static_cast<int>(s.info.image_width);
    int height = static_cast<int>(s.info.image_height);
    if (!limits.allows(width, height)) return false;
    s.cmyk = isCmyk(s.info.jpeg_color_space);
    s.info.out_color_space = s.cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&s.info);
    if (static_cast<int>(s.info.output_width) != width ||
        static_cast<int>(s.info.output_height) != height || s.info.output_components != 4)
        return false;
    s.bitmap.width = width;
    s.bitmap.height = height;
    return true;
}

// CMYK files are written inverted (as Adobe does) almost without exception.
void cmykToRgba(const JSAMPLE* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        int k = in[3];
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(in[c] * k / 255);
        out[3] = 255;
    }
}

bool readPixels(DecodeSession& s) {
    if (setjmp(s.error.jump)) return false;
    std::size_t stride = static_cast<std::size_t>(s.bitmap.width) * 4;
    while (s.info.output_scanline < s.info.output_height) {
        std::uint8_t* target = s.bitmap.rgba.data() + s.info.output_scanline * stride;
        JSAMPROW line = s.cmyk ? s.row.data() : target;
        if (jpeg_read_scanlines(&s.info, &line, 1) != 1) return false;
        if (s.cmyk) cmykToRgba(s.row.data(), target, s.bitmap.width);
    }
    jpeg_finish_decompress(&s.info);
    // The decoder reads ahead, so a missing end marker cannot be told from lost pixels.
    return !s.error.truncated;
}

struct EncodeSession {
    jpeg_compress_struct info{};
    ErrorManager error{};
    bool created = false;
    unsigned char* buffer = nullptr;  // owned; libjpeg grows it with malloc
    unsigned long size = 0;

    EncodeSession() {
        install(error);
        info.err = &error.base;
    }
    ~EncodeSession() {
        if (created) jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    EncodeSession(const EncodeSession&) = delete;
    EncodeSession& operator=(const EncodeSession&) = delete;
};

int libjpegQuality(double quality) {
    if (!(quality > 0.0)) return 1;  // also NaN
    return static_cast<int>(std::lround(std::min(quality, 1.0) * 100.0));
}

bool writeJpeg(EncodeSession& s, const Bitmap& image, int quality) {
    if (setjmp(s.error.jump)) return false;
    jpeg_create_compress(&s.info);
    s.created = true;
    jpeg_mem_dest(&s.info, &s.buffer, &s.size);
    s.info.image_width = static_cast<JDIMENSION>(image.width);
    s.info.image_height = static_cast<JDIMENSION>(image.height);
    s.info.input_components = 4;
    s.info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&s.info);
    jpeg_set_quality(&s.info, std::max(quality, 1), TRUE);
    jpeg_start_compress(&s.info, TRUE);
    std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    while (s.info.next_scanline < s.info.image_height) {
        // libjpeg takes non-const rows but only reads them.
        auto line = const_cast<JSAMPROW>(image.rgba.data() + s.info.next_scanline * stride);
        jpeg_write_scanlines(&s.info, &line, 1);
    }
    jpeg_finish_compress(&s.info);
    return true;
}

}  // namespace

bool JpegCodec::matches(std::string_view data) {
    return data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xD8 &&
           static_cast<unsigned char>(data[2]) == 0xFF;
}

std::optional<Bitmap> JpegCodec::decode(std::string_view data, const ImageLimits& limits) {
    DecodeSession session;
    if (!readHeader(session, data, limits)) return std::nullopt;
    Bitmap& bitmap = session.bitmap;
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    if (session.cmyk) session.row.resize(static_cast<std::size_t>(bitmap.width) * 4);
    if (!readPixels(session)) return std::nullopt;
    return std::move(session.bitmap);
}

std::optional<std::string> JpegCodec::encode(const Bitmap& image, double quality) {
    EncodeSession session;
    if (!writeJpeg(session, image, libjpegQuality(quality))) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(session.buffer), session.size);
}
