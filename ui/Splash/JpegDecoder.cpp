#include "Splash/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// The picture is decoded straight into the painter's 32-bit layout, which
// needs libjpeg-turbo's extended colour spaces.
#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo with JCS_EXTENSIONS is required"
#endif

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process; a damaged picture must not.
[[noreturn]] void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

void onMessage(j_common_ptr) {}

// Kept free of objects with destructors, since an error jumps out of it.
bool decodeInto(const unsigned char* data, std::size_t size, QImage* out)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Straight into the painter's own 32-bit layout (0xffRRGGBB words),
    // which it stretches without converting the picture first.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    if (info.num_components != 3 || info.output_components != 4 || info.output_width == 0 || info.output_height == 0 ||
        info.output_width > 16384 || info.output_height > 16384) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size)
{
    if (!data || size == 0)
        return {};
    QImage image;
    if (!decodeInto(data, size, &image))
        return {};
    return image;
}
