/*
 * Decodes PNG and JPEG data into one pixel layout, edits those pixels in place and writes them out
 * as PNG. Files go through initWithMemory(), which picks a decoder by signature, and both decoders
 * finish in initWithRGBA(), the one place that checks sizes and fills the fields. The other
 * methods rely on that check when they index rgba_. Nothing records whether colour is
 * premultiplied, so callers must keep track of it.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/base/Log.h"

namespace eng {
namespace {

// The length test comes first because png_sig_cmp reads eight bytes.
bool isPNG(const uint8_t* d, size_t n) { return n >= 8 && png_sig_cmp(d, 0, 8) == 0; }
bool isJPEG(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// libjpeg reports fatal errors through a callback that must not return;
// it jumps back into decodeJPEG instead.
struct JpegErrorManager {
    // Must stay the first member: onJpegError() receives a pointer to it and casts that to the
    // whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, so that decodeJPEG() can log it after landing at its
// setjmp.
void onJpegError(j_common_ptr info) {
    auto* mgr = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, mgr->message);
    std::longjmp(mgr->jump, 1);
}

// Warnings (a truncated file, say) are not worth a line each: a broken
// file fails with its own line.
void onJpegMessage(j_common_ptr, int) {}

}  // namespace

Image* Image::createWithFile(const std::string& path) { return createAndInit(new Image(), path); }

Image* Image::createWithRGBA(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha) {
    return createAndInit(new Image(), width, height, std::move(rgba), hasAlpha);
}

bool Image::init(const std::string& path) { return initWithFile(path); }
bool Image::init(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha) {
    return initWithRGBA(width, height, std::move(rgba), hasAlpha);
}

bool Image::initWithFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("Image: cannot open \"%s\"", path.c_str());
        return false;
    }
    // Stream-buffer iterators copy raw bytes without skipping whitespace. An empty file gives size
    // 0, which initWithMemory() reports.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithMemory(bytes.data(), bytes.size(), path);
}

bool Image::initWithMemory(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size == 0) {
        logError("Image: \"%s\" is empty", name.c_str());
        return false;
    }
    if (isPNG(data, size)) return decodePNG(data, size, name);
    if (isJPEG(data, size)) return decodeJPEG(data, size, name);
    logError("Image: \"%s\" is neither PNG nor JPEG", name.c_str());
    return false;
}

// A 2x3 picture needs exactly 24 bytes. The product is computed in size_t so that it does not
// overflow int, and on a mismatch the image keeps its old contents.
bool Image::initWithRGBA(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        logError("Image: %dx%d pixels do not match %zu bytes", width, height, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    rgba_ = std::move(rgba);
    return true;
}

bool Image::decodePNG(const uint8_t* data, size_t size, const std::string& name) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        logError("Image: broken PNG \"%s\": %s", name.c_str(), png.message);
        return false;
    }
    // Read before the next line replaces the file's format with the requested one. PNG_IMAGE_SIZE
    // depends on that format too, so the buffer is sized after the change.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        logError("Image: broken PNG \"%s\": %s", name.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    return initWithRGBA(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels), alpha);
}

bool Image::decodeJPEG(const uint8_t* data, size_t size, const std::string& name) {
    jpeg_decompress_struct info;
    JpegErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    err.base.emit_message = onJpegMessage;
    // Declared before setjmp so that the jump back does not skip its life.
    std::vector<uint8_t> pixels;
    if (setjmp(err.jump)) {
        logError("Image: broken JPEG \"%s\": %s", name.c_str(), err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header() sets a default here and jpeg_start_decompress() acts on it, so the
    // override belongs between them. The output size is valid only after the start.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const unsigned w = info.output_width, h = info.output_height;
    // Filling with 255 makes every pixel opaque; the loop below writes only the three colour
    // bytes.
    pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (info.output_scanline < h) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, which advances output_scanline.
        const unsigned y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        uint8_t* out = &pixels[static_cast<size_t>(y) * w * 4];
        for (unsigned x = 0; x < w; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return initWithRGBA(static_cast<int>(w), static_cast<int>(h), std::move(pixels), false);
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // In an image 4 pixels wide, point (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void premultiplyRGBA(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100.
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

void Image::premultiplyAlpha() { premultiplyRGBA(rgba_); }

// Not an exact inverse, because premultiplying rounds: 200 at alpha 128 was stored as 100 and
// comes back as (25500 + 64) / 128 = 199. At alpha 0 the colour is already lost, and skipping it
// avoids a division by zero.
void Image::unpremultiplyAlpha() {
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        const unsigned a = rgba_[i + 3];
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            const unsigned v = (rgba_[i + c] * 255 + a / 2) / a;
            // Colour larger than its alpha is not valid premultiplied data and would overflow a
            // byte: 200 at alpha 100 gives 510, stored as 255.
            rgba_[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

// Swaps rows from both ends towards the middle. With 5 rows it swaps 0 with 4 and 1 with 3, and
// row 2 stays. An empty image has bottom at -1, so the loop does not run.
void Image::flipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(stride);
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &rgba_[top * stride];
        uint8_t* b = &rgba_[bottom * stride];
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}

// Writes the colour bytes as they are stored, so premultiplied pixels need unpremultiplyAlpha()
// first.
bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    if (rgba_.empty()) {
        logError("Image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    const uint8_t* pixels = rgba_.data();
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        png.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<size_t>(width_) * height_ * 3);
        // Packs four bytes into three by dropping alpha, so two pixels shrink from 8 bytes to 6;
        // the colour is not blended with anything.
        for (size_t i = 0, j = 0; i < rgba_.size(); i += 4, j += 3) std::memcpy(&rgb[j], &rgba_[i], 3);
        pixels = rgb.data();
    }
    // A row stride of 0 tells libpng that the rows are tightly packed, top row first.
    if (!png_image_write_to_file(&png, path.c_str(), 0, pixels, 0, nullptr)) {
        logError("Image: cannot write \"%s\": %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace eng
