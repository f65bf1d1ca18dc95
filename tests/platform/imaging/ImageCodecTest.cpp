/*
 * Exercises ImageCodec from both sides: files built byte by byte by the fixtures are decoded to
 * RGBA, and bitmaps are encoded and read back. PNG and GIF results are compared exactly, JPEG
 * results within a tolerance because the format is lossy. The last group tests ImageLimits and
 * damaged data, where refusal means an empty optional. The GIF tests share one palette and one
 * three-frame animation, so changing either alters several expected results.
 */
#include "platform/imaging/ImageCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "tests/platform/imaging/ImageFixtures.h"

namespace {

using Pixels = std::vector<std::uint8_t>;
using fixtures::pixel;

struct PngCase {
    const char* name;
    fixtures::PngPlan plan;
    Pixels expected;  // the two pixels of the 2 x 1 image
};

// The row holds raw PNG bytes, not one entry per channel: 16-bit samples take two bytes, high byte
// first, and samples under 8 bits are packed from the top bit down.
fixtures::PngPlan twoPixels(int colourType, int bitDepth, std::vector<std::uint8_t> row) {
    fixtures::PngPlan plan;
    plan.width = 2;
    plan.height = 1;
    plan.colourType = colourType;
    plan.bitDepth = bitDepth;
    plan.rows = {std::move(row)};
    return plan;
}

std::vector<PngCase> pngCases() {
    // 16-bit samples keep their high byte: 0x9a03 becomes 0x9a, where rounding to the nearest
    // 8-bit level would give 0x99. In the packed rows, 0b10000000 is a 1 then a 0, so white then
    // black, and 0b01000000 is palette index 1 then 0.
    std::vector<PngCase> cases = {
        {"rgba",
         twoPixels(PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40, 50, 60, 70, 80}),
         {10, 20, 30, 40, 50, 60, 70, 80}},
        {"rgb",
         twoPixels(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}),
         {10, 20, 30, 255, 40, 50, 60, 255}},
        {"rgb 16-bit",
         twoPixels(PNG_COLOR_TYPE_RGB, 16, {0x12, 1, 0x56, 2, 0x9a, 3, 0, 0, 0xff, 0xff, 0x80, 0}),
         {0x12, 0x56, 0x9a, 255, 0, 0xff, 0x80, 255}},
        {"grey", twoPixels(PNG_COLOR_TYPE_GRAY, 8, {7, 200}), {7, 7, 7, 255, 200, 200, 200, 255}},
        {"grey 1-bit",
         twoPixels(PNG_COLOR_TYPE_GRAY, 1, {0b10000000}),
         {255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey with alpha",
         twoPixels(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 100, 200, 0}),
         {7, 7, 7, 100, 200, 200, 200, 0}},
        {"palette 2-bit",
         twoPixels(PNG_COLOR_TYPE_PALETTE, 2, {0b01000000}),
         {4, 5, 6, 255, 1, 2, 3, 255}},
        {"palette with alpha",
         twoPixels(PNG_COLOR_TYPE_PALETTE, 8, {0, 1}),
         {1, 2, 3, 0, 4, 5, 6, 255}},
        {"grey with a transparent value",
         twoPixels(PNG_COLOR_TYPE_GRAY, 8, {7, 200}),
         {7, 7, 7, 0, 200, 200, 200, 255}},
    };
    for (auto& c : cases)
        if (c.plan.colourType == PNG_COLOR_TYPE_PALETTE) c.plan.palette = {{1, 2, 3}, {4, 5, 6}};
    // Cases are picked by position: 7 is the palette with alpha and 8 the grey with a transparent
    // value, so a new case belongs at the end. One alpha entry covers index 0 only; index 1 has
    // none and stays opaque.
    cases[7].plan.paletteAlpha = {0};
    png_color_16 grey{};
    grey.gray = 7;
    cases[8].plan.transparentColour = grey;
    return cases;
}

TEST(ImageCodecPngTest, EveryColourTypeAndDepthBecomesRgba8) {
    for (const auto& c : pngCases()) {
        auto image = ImageCodec::decode(fixtures::buildPng(c.plan));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, 2) << c.name;
        EXPECT_EQ(image->height, 1) << c.name;
        EXPECT_EQ(image->rgba, c.expected) << c.name;
    }
}

TEST(ImageCodecPngTest, InterlacedRowsAndColumnsLandInPlace) {
    fixtures::PngPlan plan;
    // Both sides exceed 8 and are no multiple of it, so the 8 x 8 interlacing pattern repeats and
    // is cut off at the edges. Each pixel stores its own x and y, so a misplaced one shows up at
    // once.
    plan.width = 11;
    plan.height = 9;
    plan.interlaced = true;
    for (int y = 0; y < plan.height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < plan.width; ++x)
            row.insert(row.end(), {std::uint8_t(x), std::uint8_t(y), 9});
        plan.rows.push_back(row);
    }
    auto image = ImageCodec::decode(fixtures::buildPng(plan));
    ASSERT_TRUE(image);
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            ASSERT_EQ(pixel(*image, x, y), (Pixels{std::uint8_t(x), std::uint8_t(y), 9, 255}))
                << x << "," << y;
}

TEST(ImageCodecPngTest, EncodedPngDecodesToTheSamePixels) {
    Bitmap image{3, 2, {}};
    // Alpha runs from 255 down to 250, so an encoder that dropped it or forced it to opaque would
    // fail the exact comparison.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), 1, 2, std::uint8_t(255 - i)});
    auto data = ImageCodec::encodePng(image);
    ASSERT_TRUE(data);
    auto back = ImageCodec::decode(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
}

void expectNear(const Pixels& actual, const Pixels& expected, int tolerance,
                const std::string& what) {
    // A size mismatch ends this helper before the loop could index past the shorter list. It
    // returns from the helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

TEST(ImageCodecJpegTest, RoundTripKeepsSizeAndApproximateColourAndDropsAlpha) {
    // Alpha is dropped, not blended: the second colour must come back near 20, 180, 90, while half
    // blending onto white would lift its red to about 137.
    const Pixels colours[] = {{200, 30, 40, 255}, {20, 180, 90, 128}, {250, 250, 250, 0}};
    for (double quality : {0.3, 0.9, 1.0}) {
        for (const auto& colour : colours) {
            // 17 x 9 does not fill whole 8 x 8 blocks, so padding at the edges is covered too.
            // With a single colour, one pixel near the middle can stand for the image.
            auto data = ImageCodec::encodeJpeg(fixtures::solid(17, 9, colour), quality);
            ASSERT_TRUE(data) << quality;
            auto back = ImageCodec::decode(*data);
            ASSERT_TRUE(back) << quality;
            EXPECT_EQ(back->width, 17);
            EXPECT_EQ(back->height, 9);
            Pixels opaque = {colour[0], colour[1], colour[2], 255};
            expectNear(pixel(*back, 8, 4), opaque, 6, "quality " + std::to_string(quality));
        }
    }
}

TEST(ImageCodecJpegTest, HigherQualityKeepsMoreDetail) {
    Bitmap noise{32, 32, {}};
    // The generator starts from a fixed seed and relies on unsigned wrap-around, so the noise is
    // the same on every run. Noise compresses badly, which makes the effect of quality on size
    // plain.
    unsigned seed = 1;
    for (int i = 0; i < 32 * 32; ++i) {
        seed = seed * 1103515245 + 12345;
        auto v = std::uint8_t(seed >> 16);
        noise.rgba.insert(noise.rgba.end(), {v, std::uint8_t(v / 2), std::uint8_t(255 - v), 255});
    }
    auto low = ImageCodec::encodeJpeg(noise, 0.1);
    auto high = ImageCodec::encodeJpeg(noise, 0.95);
    ASSERT_TRUE(low && high);
    EXPECT_LT(low->size() * 2, high->size());
}

TEST(ImageCodecJpegTest, GreyAndInvertedCmykFilesBecomeRgba) {
    auto grey = ImageCodec::decode(fixtures::buildJpeg(8, 8, JCS_GRAYSCALE, 1, Pixels(64, 90)));
    ASSERT_TRUE(grey);
    expectNear(pixel(*grey, 3, 3), {90, 90, 90, 255}, 2, "grey");

    Pixels cmyk;
    // The samples are inverted, 255 meaning no ink, so each colour is its sample times K over 255:
    // red is 255 * 200 / 255 = 200, green is 0, and blue is 200.
    for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 0, 255, 200});
    auto colour = ImageCodec::decode(fixtures::buildJpeg(8, 8, JCS_CMYK, 4, cmyk));
    ASSERT_TRUE(colour);
    expectNear(pixel(*colour, 3, 3), {200, 0, 200, 255}, 3, "cmyk");
}

// A grey progressive script: the DC scan, then each AC coefficient sent a bit at a time.
std::vector<jpeg_scan_info> scansOneBitAtATime(int coefficients) {
    std::vector<jpeg_scan_info> scans = {{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k <= coefficients; ++k) {
        // The first scan of a coefficient leaves out its seven lowest bits, and seven more add one
        // bit each, from 7 to 6 down to 1 to 0. That makes eight scans per coefficient.
        scans.push_back({1, {0}, k, k, 0, 7});
        for (int bit = 7; bit > 0; --bit) scans.push_back({1, {0}, k, k, bit, bit - 1});
    }
    return scans;
}

TEST(ImageCodecJpegTest, ProgressiveFilesDecodeUpToFiveHundredScans) {
    Pixels grey(64, 0);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i * 4);
    // With the DC scan, 62 coefficients give 1 + 62 * 8 = 497 scans and 63 give 505, one count on
    // each side of the limit.
    for (auto [coefficients, accepted] : {std::pair{62, true}, std::pair{63, false}}) {
        auto scans = scansOneBitAtATime(coefficients);
        auto data = fixtures::buildJpeg(8, 8, JCS_GRAYSCALE, 1, grey, scans);
        auto image = ImageCodec::decode(data);
        EXPECT_EQ(image.has_value(), accepted) << scans.size() << " scans";
        // Pixel (5, 3) is entry 3 * 8 + 5 = 29 of the ramp, and 29 * 4 = 116.
        if (image) expectNear(pixel(*image, 5, 3), {116, 116, 116, 255}, 4, "pixel");
    }
}

TEST(ImageCodecJpegTest, MalformedBitmapsAreNotEncoded) {
    // 4 x 4 pixels need 64 bytes and this buffer has 63. An encoder that trusted the width and
    // height would read past its end.
    Bitmap shortBuffer = fixtures::solid(4, 4, {1, 2, 3, 4});
    shortBuffer.rgba.pop_back();
    for (const Bitmap& image : {Bitmap{}, shortBuffer, Bitmap{-1, 4, {}}}) {
        EXPECT_EQ(ImageCodec::encodeJpeg(image, 0.8), std::nullopt);
        EXPECT_EQ(ImageCodec::encodePng(image), std::nullopt);
    }
}

// Palette: 0 red, 1 green, 2 blue, 3 white.
const std::vector<GifColorType> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
// Canvas areas that nothing has drawn on, or that were cleared to the background, read as
// transparent black.
const Pixels red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, blue = {0, 0, 255, 255},
             clear = {0, 0, 0, 0};

// A 4 x 2 canvas: a red frame kept in place; a 2 x 2 frame whose white is transparent, cleared
// to the background afterwards; then a 2 x 1 blue strip.
std::string threeFrameGif() {
    using fixtures::control;
    // A frame lists left, top, width, height, palette indexes and control data. The control data
    // holds the delay in hundredths of a second, the disposal, and optionally the transparent
    // index.
    return fixtures::buildGif(4, 2, palette,
                              {{0, 0, 4, 2, {0, 0, 0, 0, 0, 0, 0, 0}, control(0, DISPOSE_DO_NOT)},
                               {1, 0, 2, 2, {1, 3, 3, 1}, control(20, DISPOSE_BACKGROUND, 3)},
                               {2, 1, 2, 1, {2, 2}, control(50, DISPOSAL_UNSPECIFIED)}});
}

// Returns one flat list, row after row from the top, so the expected lists for the 4 x 2 canvas
// read as four pixels and then four more.
std::vector<Pixels> rows(const Bitmap& image) {
    std::vector<Pixels> all;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) all.push_back(pixel(image, x, y));
    return all;
}

TEST(ImageCodecGifTest, FramesAreCompositedWithTransparencyDisposalAndDelays) {
    auto gif = ImageCodec::decodeGif(threeFrameGif());
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 3u);
    // Delays of 20 and 50 hundredths become 0.2 and 0.5 seconds, while a delay of 0 is replaced by
    // 0.1.
    EXPECT_EQ(gif->durations, (std::vector<double>{0.1, 0.2, 0.5}));
    for (const auto& frame : gif->frames) {
        EXPECT_EQ(frame.width, 4);
        EXPECT_EQ(frame.height, 2);
    }
    EXPECT_EQ(rows(gif->frames[0]), std::vector<Pixels>(8, red));
    // The second frame covers columns 1 and 2. Its green pixels land at (1, 0) and (2, 1), and its
    // transparent white ones let the red of the first frame show through.
    EXPECT_EQ(rows(gif->frames[1]),
              (std::vector<Pixels>{red, green, red, red, red, red, green, red}));
    // Disposal clears the whole 2 x 2 area, including the pixels where red had shown through. The
    // blue strip then covers (2, 1) and (3, 1).
    EXPECT_EQ(rows(gif->frames[2]),
              (std::vector<Pixels>{red, clear, clear, red, red, clear, blue, blue}));
}

TEST(ImageCodecGifTest, RestoreToPreviousAndAMissingControlBlock) {
    using fixtures::control;
    auto data = fixtures::buildGif(2, 1, palette,
                                   {{0, 0, 2, 1, {1, 1}, control(0, DISPOSE_DO_NOT)},
                                    {0, 0, 2, 1, {2, 2}, control(7, DISPOSE_PREVIOUS)},
                                    {1, 0, 1, 1, {0}, std::nullopt}});
    auto gif = ImageCodec::decodeGif(data);
    ASSERT_TRUE(gif);
    // A short delay is kept, 7 giving 0.07, and a frame without a control block gets the same 0.1
    // as a delay of 0.
    EXPECT_EQ(gif->durations, (std::vector<double>{0.1, 0.07, 0.1}));
    EXPECT_EQ(rows(gif->frames[1]), (std::vector<Pixels>{blue, blue}));
    // After the blue frame the canvas goes back to green, and the last frame paints only the right
    // pixel red. Without the restore the left pixel would still be blue.
    EXPECT_EQ(rows(gif->frames[2]), (std::vector<Pixels>{green, red}));
}

TEST(ImageCodecGifTest, AFramePastTheCanvasEdgeIsCutOff) {
    // The frame starts at (2, 1) on a 3 x 2 canvas, so only its first pixel, blue, fits. The other
    // three are green, so any that wrapped into another row would show.
    auto data = fixtures::buildGif(3, 2, palette, {{2, 1, 2, 2, {2, 1, 1, 1}, std::nullopt}});
    auto gif = ImageCodec::decodeGif(data);
    ASSERT_TRUE(gif);
    EXPECT_EQ(rows(gif->frames[0]), (std::vector<Pixels>{clear, clear, clear, clear, clear, blue}));
}

TEST(ImageCodecGifTest, InterlacedFrameRowsLandInPlace) {
    // Row y uses palette entry y, whose red is y * 10, so the red channel tells which row a pixel
    // came from. Eleven rows are enough for all four interlace passes to carry data.
    std::vector<GifColorType> ramp;
    for (int i = 0; i < 16; ++i) ramp.push_back({GifByteType(i * 10), 0, 0});
    std::vector<GifPixelType> indexes;
    for (int y = 0; y < 11; ++y) indexes.insert(indexes.end(), {GifPixelType(y), GifPixelType(y)});
    fixtures::GifFramePlan frame{0, 0, 2, 11, indexes, std::nullopt, true};
    auto image = ImageCodec::decode(fixtures::buildGif(2, 11, ramp, {frame}));
    ASSERT_TRUE(image);
    for (int y = 0; y < 11; ++y) EXPECT_EQ(pixel(*image, 1, y)[0], y * 10) << y;
}

TEST(ImageCodecGifTest, DecodeGivesTheFirstFrameAtCanvasSize) {
    auto image = ImageCodec::decode(threeFrameGif());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(rows(*image), std::vector<Pixels>(8, red));
}

TEST(ImageCodecGifTest, MoreFramesThanTheCapAreRefused) {
    ImageLimits limits;
    limits.maxFrames = 3;
    EXPECT_TRUE(ImageCodec::decodeGif(threeFrameGif(), limits));
    // Too many frames refuse the whole animation; it is not cut to the first two. decode() needs
    // just one frame, so the same file passes there.
    limits.maxFrames = 2;
    EXPECT_EQ(ImageCodec::decodeGif(threeFrameGif(), limits), std::nullopt);
    EXPECT_TRUE(ImageCodec::decode(threeFrameGif(), limits)) << "one frame is within the cap";
}

TEST(ImageCodecGifTest, DecodesOnManyThreadsAtOnce) {
    const std::string data = threeFrameGif();
    const auto expected = ImageCodec::decodeGif(data);
    ASSERT_TRUE(expected);
    // Each thread writes its own slot of a vector that is not resized, so no lock is needed, and
    // the slots are read only after every join.
    std::vector<int> same(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                auto gif = ImageCodec::decodeGif(data);
                // The third frame depends on the disposal of the second, so canvas state mixed up
                // between threads would show there.
                if (gif && gif->durations == expected->durations &&
                    rows(gif->frames[2]) == rows(expected->frames[2]))
                    ++same[t];
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(same, std::vector<int>(8, 20));
}

struct Sample {
    const char* name;
    std::string data;
};

// The same picture of the given size in each format.
std::vector<Sample> samples(int width, int height) {
    // The formats do not share colours: the PNG is filled with 50 and the GIF uses index 2, blue.
    // The tests look only at size and at whether decoding succeeds. Both sides must be positive,
    // since the JPEG result is dereferenced unchecked.
    Bitmap image = fixtures::solid(width, height, {9, 99, 199, 255});
    fixtures::PngPlan png;
    png.width = width;
    png.height = height;
    png.rows.assign(height, std::vector<std::uint8_t>(width * 3, 50));
    std::vector<GifPixelType> indexes(width * height, 2);
    return {{"png", fixtures::buildPng(png)},
            {"jpeg", *ImageCodec::encodeJpeg(image, 0.8)},
            {"gif", fixtures::buildGif(width, height, palette,
                                       {{0, 0, width, height, indexes, std::nullopt}})}};
}

TEST(ImageCodecLimitsTest, ImagesOverAnyCapAreRefusedAndAtTheCapAccepted) {
    ImageLimits limits;
    limits.maxWidth = 40;
    limits.maxHeight = 30;
    for (const auto& s : samples(40, 30)) EXPECT_TRUE(ImageCodec::decode(s.data, limits)) << s.name;
    // Each pair breaks one cap by a single pixel and leaves the other side exactly at its cap, so
    // the two checks are tested apart.
    for (auto [width, height] : {std::pair{41, 30}, std::pair{40, 31}}) {
        for (const auto& s : samples(width, height)) {
            EXPECT_EQ(ImageCodec::decode(s.data, limits), std::nullopt) << s.name << width;
            EXPECT_TRUE(ImageCodec::decode(s.data)) << s.name << " within the default caps";
        }
    }
    ImageLimits fewBytes;
    // The decoded size counts four bytes per pixel: 40 * 30 * 4 = 4800, and the cap is set to
    // 4799.
    fewBytes.maxDecodedBytes = 40 * 30 * 4 - 1;
    for (const auto& s : samples(40, 30))
        EXPECT_EQ(ImageCodec::decode(s.data, fewBytes), std::nullopt) << s.name;
}

TEST(ImageCodecLimitsTest, DataOverTheByteCapIsRefused) {
    for (const auto& s : samples(20, 20)) {
        ImageLimits limits;
        // The cap is inclusive: a file of exactly maxBytes passes, and one byte less refuses it.
        limits.maxBytes = s.data.size();
        EXPECT_TRUE(ImageCodec::decode(s.data, limits)) << s.name;
        limits.maxBytes = s.data.size() - 1;
        EXPECT_EQ(ImageCodec::decode(s.data, limits), std::nullopt) << s.name;
    }
}

TEST(ImageCodecLimitsTest, AHugeCanvasInATinyGifIsRefusedBeforeAnythingIsAllocated) {
    // The screen says 65535 x 65535; the file is a few bytes long.
    std::string gif = fixtures::buildGif(1, 1, palette, {{0, 0, 1, 1, {0}, std::nullopt}});
    // Bytes 6 to 9 follow the six-byte signature and hold the canvas width and height, two bytes
    // each.
    gif[6] = gif[7] = gif[8] = gif[9] = '\xff';
    ImageLimits generous;
    // With these caps raised above 65535, width and height alone cannot cause the refusal. The
    // canvas would take 65535 * 65535 * 4 bytes, about 17 GB.
    generous.maxWidth = generous.maxHeight = 1 << 20;
    EXPECT_EQ(ImageCodec::decode(gif, generous), std::nullopt);
    EXPECT_EQ(ImageCodec::decodeGif(gif, generous), std::nullopt);
}

TEST(ImageCodecLimitsTest, TruncatedAndGarbageDataAreRefused) {
    for (const auto& s : samples(24, 24)) {
        for (std::size_t keep : {s.data.size() / 2, std::size_t(12), std::size_t(3)})
            EXPECT_EQ(ImageCodec::decode(s.data.substr(0, keep)), std::nullopt) << s.name << keep;
        // The first 12 bytes stay, so the format's signature is intact and the damage is met only
        // after the format has been recognised.
        std::string garbled = s.data.substr(0, 12) + std::string(s.data.size(), '\x5a');
        EXPECT_EQ(ImageCodec::decode(garbled), std::nullopt) << s.name << " garbled";
    }
    std::string gif = threeFrameGif();
    // Six bytes reach past the one-byte trailer into the last frame. The two complete frames
    // before it are not returned on their own.
    EXPECT_EQ(ImageCodec::decodeGif(gif.substr(0, gif.size() - 6)), std::nullopt);
    for (std::string junk :
         {std::string(), std::string("GIF89a"), std::string("hello"), std::string(64, '\0')}) {
        EXPECT_EQ(ImageCodec::decode(junk), std::nullopt);
        EXPECT_EQ(ImageCodec::decodeGif(junk), std::nullopt);
    }
    EXPECT_EQ(ImageCodec::decodeGif(samples(4, 4)[0].data), std::nullopt) << "a PNG is no GIF";
}

// The entropy-coded data of a JPEG's only scan lies between its SOS segment and the end marker.
TEST(ImageCodecLimitsTest, AJpegScanCutShortIsRefusedWhateverMarkerFollows) {
    Bitmap noise = fixtures::solid(64, 64, {0, 0, 0, 255});
    // Every fourth byte is alpha and stays 255; the others are scattered by the multiplication, so
    // the scan is long enough to be cut in half.
    for (std::size_t i = 0; i < noise.rgba.size(); ++i)
        noise.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 7919) % 251);
    const std::string whole = *ImageCodec::encodeJpeg(noise, 0.9);
    // Inside scan data a 0xff byte is followed by a zero or a restart marker, so this pair cannot
    // occur there and the last match is the real start of scan.
    const std::size_t sos = whole.rfind("\xff\xda");
    ASSERT_NE(sos, std::string::npos);
    // The segment length is two bytes, high byte first, and counts itself but not the marker. The
    // casts matter because char may be signed, and a negative byte would spoil the sum.
    const std::size_t dataStart =
        sos + 2 + ((std::uint8_t(whole[sos + 2]) << 8) | std::uint8_t(whole[sos + 3]));
    // The end marker takes the last two bytes, so the scan data runs from dataStart to size - 2,
    // and half of it is kept.
    const std::string cut = whole.substr(0, dataStart + (whole.size() - 2 - dataStart) / 2);
    // The undamaged file must decode, or the refusals below would prove nothing about the cut.
    ASSERT_TRUE(ImageCodec::decode(whole));
    for (const char* marker : {"\xff\xd9", "\xff\xd0", "\xff\xe1\x00\x02\xff\xd9",
                               "\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\xff\xd9"}) {
        std::string damaged = cut + marker;
        EXPECT_EQ(ImageCodec::decode(damaged), std::nullopt) << damaged.size();
    }
}

// Browsers show such files, and many writers leave the end out. (A JPEG without its end marker
// is refused: libjpeg reads ahead, so it cannot be told from one that lost pixels.)
TEST(ImageCodecLimitsTest, APngOrGifMissingOnlyItsEndMarkerIsAccepted) {
    // The closing PNG chunk is 12 bytes: length, type and checksum at four each, with no data. A
    // GIF ends with a single byte. JPEG is missing from the map, so the loop skips it.
    const std::map<std::string, std::size_t> endMarkers = {{"png", 12}, {"gif", 1}};
    for (const auto& s : samples(24, 24)) {
        if (!endMarkers.count(s.name)) continue;
        auto image = ImageCodec::decode(s.data.substr(0, s.data.size() - endMarkers.at(s.name)));
        ASSERT_TRUE(image) << s.name;
        EXPECT_EQ(image->width, 24);
    }
    std::string gif = threeFrameGif();
    auto frames = ImageCodec::decodeGif(gif.substr(0, gif.size() - 1));
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames.size(), 3u);
}

}  // namespace
