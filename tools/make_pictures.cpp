// Draws the windows' pictures into resources/: the product logo, the
// explanatory picture of the design window and the splash picture (a
// baseline JPEG written with libjpeg); and the program's icons, the logo's
// emblem as PNGs of 16 to 256 pixels and as SVG. Run it again to regenerate:
//   make_pictures <resources folder>
//   make_pictures --icons <resources folder>/icons/hicolor
#include <QApplication>
#include <QByteArrayView>
#include <QDir>
#include <QSvgGenerator>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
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

// The emblem of the logo: a navy disc with a copper grid and a ground
// symbol, in the logo's coordinates (centre 137.5, 82; radius 70).
void drawEmblem(QPainter& p)
{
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
}

QImage logo()
{
    QImage image(275, 221, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p);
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
    const QPen edge(QColor(80, 45, 15), 2);

    // A block of earth, cut away at the front so that the pit shows in section.
    const double depth = 70;
    const QPointF pitFrontLeft(230, 120), pitFrontRight(610, 120), pitBackRight(700, 70), pitBackLeft(320, 70);
    const QPointF down(0, depth);
    p.setPen(edge);
    p.setBrush(QColor(160, 110, 60));
    p.drawPolygon(QPolygonF{{QPointF(110, 120), QPointF(730, 120), QPointF(870, 40), QPointF(250, 40)}});
    p.setBrush(QColor(105, 65, 30));
    p.drawPolygon(QPolygonF{{QPointF(730, 120), QPointF(870, 40), QPointF(870, 260), QPointF(730, 340)}});
    p.setBrush(QColor(125, 80, 40));
    p.drawPolygon(QPolygonF{{QPointF(110, 120), pitFrontLeft, pitFrontLeft + down, pitFrontRight + down, pitFrontRight,
                             QPointF(730, 120), QPointF(730, 340), QPointF(110, 340)}});

    // The pit: back and side walls, then its floor.
    p.setBrush(QColor(140, 95, 50));
    p.drawPolygon(QPolygonF{{pitBackLeft, pitBackRight, pitBackRight + down, pitBackLeft + down}});
    p.setBrush(QColor(115, 75, 35));
    p.drawPolygon(QPolygonF{{pitFrontLeft, pitBackLeft, pitBackLeft + down, pitFrontLeft + down}});
    p.setBrush(QColor(195, 155, 105));
    const QPointF a = pitFrontLeft + down, b = pitFrontRight + down, c = pitBackRight + down, d = pitBackLeft + down;
    p.drawPolygon(QPolygonF{{a, b, c, d}});

    // The grid on the floor: five conductors each way, four by four meshes.
    const auto onFloor = [&](double along, double across) {
        const QPointF front = a + (b - a) * along;
        const QPointF back = d + (c - d) * along;
        return front + (back - front) * across;
    };
    p.setPen(QPen(kCopper, 3));
    for (int i = 0; i < 5; ++i) {
        const double t = 0.05 + 0.9 * i / 4.0;
        p.drawLine(onFloor(t, 0.1), onFloor(t, 0.9));
        p.drawLine(onFloor(0.05, 0.1 + 0.8 * i / 4.0), onFloor(0.95, 0.1 + 0.8 * i / 4.0));
    }
    // The conductor rising from the grid's far corner to above the ground.
    const QPointF corner = onFloor(0.95, 0.9);
    p.drawLine(corner, QPointF(corner.x(), 18));
    p.drawLine(QPointF(corner.x(), 18), QPointF(corner.x() + 40, 18));

    auto callout = [&p](QPointF centre, const QString& number) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 230, 0));
        p.drawEllipse(centre, 22, 16);
        p.setFont(face(22, true));
        p.drawText(QRectF(centre.x() - 22, centre.y() - 16, 44, 32), Qt::AlignCenter, number);
    };
    auto bracket = [&p](QPointF from, QPointF to, QPointF tick) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(from, to);
        p.drawLine(from - tick, from + tick);
        p.drawLine(to - tick, to + tick);
    };
    // 1: from the ground surface down to the grid.
    bracket(QPointF(212, 120), QPointF(212, 120 + depth), QPointF(7, 0));
    callout(QPointF(175, 155), QStringLiteral("1"));
    // 2: along the grid's long side.
    bracket(onFloor(0.05, 0) + QPointF(0, 22), onFloor(0.95, 0) + QPointF(0, 22), QPointF(0, 7));
    callout((onFloor(0.05, 0) + onFloor(0.95, 0)) / 2 + QPointF(0, 52), QStringLiteral("2"));
    // 3: along its short side.
    bracket(onFloor(0.95, 0.1) + QPointF(28, 8), onFloor(0.95, 0.9) + QPointF(28, 8), QPointF(6, 0));
    callout(onFloor(0.95, 0.5) + QPointF(80, 12), QStringLiteral("3"));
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

// The emblem alone, filling a square of `side` units with a little margin,
// on a transparent background: the program's icon.
void drawIcon(QPainter& p, double side)
{
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = side / 148.0;
    p.scale(scale, scale);
    p.translate(74 - 137.5, 74 - 82);
    drawEmblem(p);
}

bool writeIcons(const QString& folder)
{
    const QString name = QString::fromUtf8(kZendriloAppId);
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        QImage icon(side, side, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        {
            QPainter p(&icon);
            drawIcon(p, side);
        }
        if (!QDir().mkpath(dir) || !icon.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
            return false;
    }
    const QString scalable = folder + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(scalable))
        return false;
    QSvgGenerator svg;
    svg.setFileName(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Zendrilo"));
    svg.setDescription(QStringLiteral("Emblema de Zendrilo"));
    QPainter p(&svg);
    drawIcon(p, 256);
    return p.end();
}

// At most 256 colours, so that the window keeps the picture as one byte per
// pixel and decodes it quickly. Colours beyond the 256 most frequent ones
// (only a few anti-aliased edge shades) take the nearest of those.
QImage withPalette(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QList<QRgb> colours = counts.keys();
    std::sort(colours.begin(), colours.end(),
              [&](QRgb a, QRgb b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a < b; });
    if (colours.size() > 256)
        colours.resize(256);
    return picture.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && !(argc == 3 && argv[1] == QByteArrayView("--icons"))) {
        std::fprintf(stderr, "usage: make_pictures <resources folder>\n"
                             "       make_pictures --icons <hicolor icon folder>\n");
        return 2;
    }
    if (argc == 3)
        return writeIcons(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = withPalette(logo()).save(folder + QStringLiteral("/logo.png")) &&
                    withPalette(explanatory()).save(folder + QStringLiteral("/explicativo.png")) &&
                    writeJpeg(splash(), folder + QStringLiteral("/splash.jpg"));
    return ok ? 0 : 1;
}
