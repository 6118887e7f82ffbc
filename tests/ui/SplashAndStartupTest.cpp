// The splash picture and window, the application title and the error box text.
#include "common/AppTitle.h"
#include "common/ErrorReporter.h"
#include "Errors.h"
#include "Splash/JpegDecoder.h"
#include "common/PictureBox.h"
#include "RecordingBoxes.h"
#include "Splash/TSplashForm.h"

#include <QTest>

using namespace core;

class SplashAndStartupTest : public QObject {
    Q_OBJECT

private slots:
    void theEmbeddedPictureIsABaselineJpegOfTheDesignedSize()
    {
        const QByteArray jpeg = SplashPicture();
        QVERIFY(jpeg.size() > 1000);
        QCOMPARE(static_cast<unsigned char>(jpeg[0]), 0xFF);
        QCOMPARE(static_cast<unsigned char>(jpeg[1]), 0xD8);
        QVERIFY(jpeg.contains(QByteArray("\xFF\xC0", 2)));  // baseline frame marker
        const QImage picture =
            DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size()));
        QCOMPARE(picture.size(), QSize(610, 309));
        // Colours in the right channels: a dark blue sky above brown earth.
        const auto near = [](QRgb pixel, QColor expected) {
            const QColor got = QColor::fromRgba(pixel);
            return got.alpha() == 255 && qAbs(got.red() - expected.red()) <= 12 &&
                   qAbs(got.green() - expected.green()) <= 12 && qAbs(got.blue() - expected.blue()) <= 12;
        };
        QVERIFY(near(picture.pixel(5, 2), QColor(20, 40, 120)));
        QVERIFY(near(picture.pixel(5, 300), QColor(120, 80, 40)));
    }

    void damagedPicturesDecodeToNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = SplashPicture();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("hello, this is not a picture");
        QTest::newRow("header only") << good.left(200);
        QByteArray scrambled = good;
        for (qsizetype i = 20; i < 600; i += 3)
            scrambled[i] = char(scrambled[i] ^ 0x5A);
        QTest::newRow("scrambled tables") << scrambled;
    }

    void damagedPicturesDecodeToNothing()
    {
        QFETCH(QByteArray, data);
        const QImage picture =
            DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<std::size_t>(data.size()));
        QVERIFY(picture.isNull());
    }

    void splashWindowShowsThePictureStretched()
    {
        TSplashForm splash(SplashPicture());
        QCOMPARE(splash.size(), QSize(647, 361));
        QCOMPARE(splash.Image1->geometry(), QRect(0, 0, 649, 361));
        QCOMPARE(splash.Image1->Picture().size(), QSize(610, 309));
        TSplashForm damaged(QByteArray("broken"));
        QVERIFY(damaged.Image1->Picture().isNull());
        damaged.ShowAndPaint();
        QVERIFY(damaged.isVisible());
        damaged.close();  // the close box only hides it
        QVERIFY(!damaged.isVisible());
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "C:/prog/CALCULO.EXE"
                                                   << "Calculo";
        QTest::newRow("first full stop") << "/usr/bin/ZENDRILO.app.bin"
                                         << "Zendrilo";
        QTest::newRow("program name") << "/opt/Zendrilo"
                                      << "Zendrilo";
        QTest::newRow("first letter keeps its case") << "/x/mALLA"
                                                     << "malla";
    }

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFor(path), title);
    }

    void errorBoxTextAppendsAFullStopAfterLaterCharacters()
    {
        QCOMPARE(ErrorBoxText(QStringLiteral("Floating point overflow")), QStringLiteral("Floating point overflow."));
        QCOMPARE(ErrorBoxText(QStringLiteral("ends with a stop.")), QStringLiteral("ends with a stop."));
        QCOMPARE(ErrorBoxText(QStringLiteral("quote'")), QStringLiteral("quote'"));
        QCOMPARE(ErrorBoxText(QStringLiteral("ñ")), QStringLiteral("ñ."));
        QCOMPARE(ErrorBoxText(QString()), QString());
    }

    void guardedHandlersReportOnce()
    {
        RecordingBoxes boxes;
        QVERIFY(!RunGuarded([] { throw EOverflow(); }));
        QVERIFY(RunGuarded([] {}));
        QCOMPARE(boxes.shown, QStringList({QStringLiteral("error: Floating point overflow.")}));
    }
};

QTEST_MAIN(SplashAndStartupTest)
#include "SplashAndStartupTest.moc"
