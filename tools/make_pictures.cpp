// Draws the windows' pictures into resources/: the product logo, the
// explanatory picture of the design window and the splash picture (a
// baseline JPEG written with libjpeg). Run it again to regenerate them:
//   make_pictures <resources folder>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <jpeglib.h>

namespace {

const QColor kCream{255, 251, 240};
const QColor kNavy{0, 0, 128};
const QColor kCopper{200, 30, 20};

QFont face(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage logo()
{
    QImage image(275, 221, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An emblem: a navy disc with a copper grid and a ground symbol.
    p.setBrush(kNavy);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(137.5, 82), 70, 70);
    p.setPen(QPen(QColor(255, 140, 60), 5));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(92 + i * 30, 52), QPointF(92 + i * 30, 112));
        p.drawLine(QPointF(92, 52 + i * 20), QPointF(182, 52 + i * 20));
    }
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(137.5, 20), QPointF(137.5, 52));
    p.setPen(kNavy);
    p.setFont(face(40, true));
    p.drawText(QRect(0, 160, 275, 48), Qt::AlignCenter, QStringLiteral("ZENDRILO"));
    return image;
}

QImage explanatory()
{
    QImage image(952, 381, QImage::Format_RGB888);
    image.fill(kCream);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A cut-away block of earth: top face, front face and side face.
    const QPolygonF top{{QPointF(120, 110), QPointF(700, 110), QPointF(840, 40), QPointF(260, 40)}};
    const QPolygonF front{{QPointF(120, 110), QPointF(700, 110), QPointF(700, 330), QPointF(120, 330)}};
    const QPolygonF side{{QPointF(700, 110), QPointF(840, 40), QPointF(840, 260), QPointF(700, 330)}};
    p.setPen(QPen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(150, 100, 55));
    p.drawPolygon(top);
    p.setBrush(QColor(125, 80, 40));
    p.drawPolygon(front);
    p.setBrush(QColor(105, 65, 30));
    p.drawPolygon(side);

    // The pit, and the grid lying at its bottom (five conductors each way).
    const QPointF a(230, 170), b(610, 170), c(700, 125), d(320, 125);  // pit bottom corners
    p.setBrush(QColor(175, 130, 80));
    p.drawPolygon(QPolygonF{{QPointF(230, 96), QPointF(610, 96), QPointF(700, 51), QPointF(320, 51)}});
    p.setBrush(QColor(190, 150, 100));
    p.drawPolygon(QPolygonF{{a, b, c, d}});
    p.setBrush(QColor(160, 110, 60));
    p.drawPolygon(QPolygonF{{QPointF(230, 96), QPointF(610, 96), b, a}});
    p.setPen(QPen(kCopper, 3));
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        p.drawLine(a + (b - a) * t, d + (c - d) * t);  // across the width
        p.drawLine(a + (d - a) * t, b + (c - b) * t);  // along the length
    }
    // The conductor rising from the far corner to above the ground.
    p.drawLine(c, QPointF(700, 20));
    p.drawLine(QPointF(700, 20), QPointF(730, 20));

    // Callouts: 1 the depth, 2 the length, 3 the width.
    auto callout = [&p](QPointF centre, const QString& number) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 230, 0));
        p.drawEllipse(centre, 22, 16);
        p.setFont(face(22, true));
        p.drawText(QRectF(centre.x() - 22, centre.y() - 16, 44, 32), Qt::AlignCenter, number);
    };
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(215, 96), QPointF(215, 170));  // depth bracket
    p.drawLine(QPointF(208, 96), QPointF(222, 96));
    p.drawLine(QPointF(208, 170), QPointF(222, 170));
    callout(QPointF(180, 133), QStringLiteral("1"));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(230, 190), QPointF(610, 190));  // length bracket
    p.drawLine(QPointF(230, 183), QPointF(230, 197));
    p.drawLine(QPointF(610, 183), QPointF(610, 197));
    callout(QPointF(420, 220), QStringLiteral("2"));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(630, 180), QPointF(720, 135));  // width bracket
    callout(QPointF(735, 175), QStringLiteral("3"));
    return image;
}

QImage splash()
{
    QImage image(610, 309, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 309);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(110, 160, 220));
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 220, 610, 89), QColor(120, 80, 40));
    p.setPen(QPen(kCopper, 3));
    for (int i = 0; i < 6; ++i) {
        p.drawLine(QPointF(120 + i * 74, 240), QPointF(120 + i * 74, 290));
        p.drawLine(QPointF(120, 240 + i * 10), QPointF(490, 240 + i * 10));
    }
    p.setPen(Qt::white);
    p.setFont(face(64, true));
    p.drawText(QRect(0, 40, 610, 80), Qt::AlignCenter, QStringLiteral("Zendrilo"));
    p.setFont(face(24, false));
    p.drawText(QRect(0, 125, 610, 40), Qt::AlignCenter, QStringLiteral("Cálculo de mallas de puesta a tierra"));
    p.setFont(face(16, false));
    p.drawText(QRect(0, 170, 610, 30), Qt::AlignCenter, QStringLiteral("Suelos de 2 a 4 estratos"));
    return image;
}

bool writeJpeg(const QImage& picture, const QString& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);  // baseline, sequential
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <resources folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = logo().save(folder + QStringLiteral("/logo.png")) &&
                    explanatory().save(folder + QStringLiteral("/explicativo.png")) &&
                    writeJpeg(splash(), folder + QStringLiteral("/splash.jpg"));
    return ok ? 0 : 1;
}
