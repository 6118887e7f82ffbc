#pragma once
// The grid view: the sketch of the last calculated grid on the left and a
// summary of the design on the right, copied from the design window's fields
// each time the window is shown (FormActivate). Shown modally by
// "Ver Malla..."; it reads the design through DesignSource and gives back
// only the report dialog's entries.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class DesignSource;
class PictureBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SketchCanvas;

class TfrmMalla : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOuterWidth = 939;
    static constexpr int kOuterHeight = 644;
    static constexpr int kClientWidth = 923;
    static constexpr int kClientHeight = 606;

    explicit TfrmMalla(DesignSource& design);
    ~TfrmMalla() override;

    // Shows the window modally and returns when it is closed.
    void ShowModal();

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void DibujarMalla();

    std::int32_t Marcas() const { return NMarcas; }
    const SketchCanvas* Canvas() const { return canvas_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createUi();
    void placeOnFirstShowing();

    DesignSource& design_;
    std::int32_t NMarcas = 0;
    std::unique_ptr<SketchCanvas> canvas_;
    bool shownBefore_ = false;

public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    PictureBox* imgMalla = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* edtAnchoMalla = nullptr;
    QLineEdit* edtNX = nullptr;
    QLineEdit* edtDistanciaX = nullptr;
    QLineEdit* edtLargoMalla = nullptr;
    QLineEdit* edtNY = nullptr;
    QLineEdit* edtDistanciaY = nullptr;
    QLineEdit* edtProfundidad = nullptr;
    QLineEdit* edtResistenciaMalla = nullptr;
    QLineEdit* edtDosis = nullptr;
    QLineEdit* edtBolsas = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label19 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label20 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QLineEdit* edtLargoTotalMalla = nullptr;
};
