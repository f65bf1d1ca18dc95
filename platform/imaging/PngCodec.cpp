#include "platform/imaging/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

// libpng reports errors by longjmp. Every function that calls setjmp below keeps nothing with a
// destructor of its own: what must be freed lives in a session object of the caller, whose
// destructor runs after the jump has landed.

namespace {

struct PngInput {
    std::string_view data;
    std::size_t offset = 0;
};

void raise(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->data.size() - input->offset < length) png_error(png, "truncated");
    std::memcpy(out, input->data.data() + input->offset, length);
    input->offset += length;
}

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    bool ok = true;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<char*>(data), length);
    } catch (...) {
        ok = false;
    }
    // Outside the handler: a jump must not leave an exception behind.
    if (!ok) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// libpng takes non-const rows for writing too, but only reads them then.
std::vector<png_bytep> rowPointers(const Bitmap& bitmap) {
    auto* base = const_cast<png_bytep>(bitmap.rgba.data());
    std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = base + y * static_cast<std::size_t>(bitmap.width) * 4;
    return rows;
}

struct ReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngInput input;
    Bitmap bitmap;
    std::vector<png_bytep> rows;

    ReadSession() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, raise, ignore);
        if (png) info = png_create_info_struct(png);
    }
    ~ReadSession() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;
};

// Asks libpng for 8-bit RGBA whatever the file holds.
void requestRgba8(png_structp png, png_infop info) {
    png_set_expand(png);  // palette to RGB, low bit depths to 8, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Reads the header and checks the size before any pixel memory is taken.
bool readHeader(ReadSession& s, const ImageLimits& limits) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &s.input, readFromMemory);
    png_set_user_limits(s.png, static_cast<png_uint_32>(limits.maxWidth),
                        static_cast<png_uint_32>(limits.maxHeight));
    png_read_info(s.png, s.info);
    png_uint_32 width = png_get_image_width(s.png, s.info);
    png_uint_32 height = png_get_image_height(s.png, s.info);
    // Both are at most 2^31 - 1 by the format.
    if (!limits.allows(static_cast<int>(width), static_cast<int>(height))) return false;
    requestRgba8(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<png_size_t>(width) * 4) return false;
    s.bitmap.width = static_cast<int>(width);
    s.bitmap.height = static_cast<int>(height);
    return true;
}

bool readPixels(ReadSession& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, s.rows.data());
    return true;
}

struct WriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string bytes;
    std::vector<png_bytep> rows;

    WriteSession() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, raise, ignore);
        if (png) info = png_create_info_struct(png);
    }
    ~WriteSession() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;
};

bool writePng(WriteSession& s, const Bitmap& image) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, &s.bytes, appendToString, flushNothing);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

bool PngCodec::matches(std::string_view data) {
    return data.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) == 0;
}

std::optional<Bitmap> PngCodec::decode(std::string_view data, const ImageLimits& limits) {
    ReadSession session;
    if (!session.info) return std::nullopt;
    session.input.data = data;
    if (!readHeader(session, limits)) return std::nullopt;
    Bitmap& bitmap = session.bitmap;
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    session.rows = rowPointers(bitmap);
    if (!readPixels(session)) return std::nullopt;
    return std::move(session.bitmap);
}

std::optional<std::string> PngCodec::encode(const Bitmap& image) {
    WriteSession session;
    if (!session.info) return std::nullopt;
    session.rows = rowPointers(image);
    if (!writePng(session, image)) return std::nullopt;
    return std::move(session.bytes);
}
