// Texts as a DXF drawing carries them: Windows-1252, escapes for what it
// lacks, and nothing that would break the file's lines.
#include "DxfWriter.h"

#include <QTest>

class DxfTextTest : public QObject {
    Q_OBJECT

private slots:
    void encodedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ascii") << QStringLiteral("Planta 1-A") << QByteArray("Planta 1-A");
        // A hex escape in a C++ literal takes in every hex digit after it, so a byte needs a
        // following character outside 0-9 and a-f, like the n and u here.
        QTest::newRow("latin letters") << QStringLiteral("Subestación Ñuble, 12º")
                                       << QByteArray("Subestaci\xF3n \xD1uble, 12\xBA");
        // These five sit between 0x80 and 0x9F, where Latin-1 has only control codes, so a plain
        // Latin-1 conversion would fail this row.
        QTest::newRow("1252's own") << QStringLiteral("€ “Norte” — Œ") << QByteArray("\x80 \x93Norte\x94 \x97 \x8C");
        QTest::newRow("escaped") << QStringLiteral("Ω·m Ж") << QByteArray("\\U+03A9\xB7m \\U+0416");
        // The emoji takes two UTF-16 units in a QString, yet one question mark must come out.
        QTest::newRow("beyond the escape") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("line breaks and controls") << QStringLiteral("uno\r\ndos\tx\u0085")
                                                  << QByteArray("uno  dos x ");
    }

    void encodedText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(DxfDrawing::EncodedText(text), encoded);
    }
};

QTEST_APPLESS_MAIN(DxfTextTest)
#include "DxfTextTest.moc"
