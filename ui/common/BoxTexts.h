#pragma once
// Every text the windows show in a box of their own, in one table: the
// windows show them from here, and the tests that drive the windows know
// from here every box the program can show. %1 and %2 stand for what is
// filled in: a file, a problem, the program's name. (The error box also
// shows the messages of the calculation's errors, core/numbers/Errors.h.)

#include "DesignEntry.h"
#include "Errors.h"

#include <QString>

#include <span>

enum class BoxKind { Message, Confirmation, Information, Error, SaveQuestion };

struct BoxText {
    BoxKind kind;
    const char* text;  // UTF-8

    QString Text() const { return QString::fromUtf8(text); }
};

namespace box {

inline constexpr BoxText kMissingValues{BoxKind::Message, core::kMissingValuesMessage};
inline constexpr BoxText kNumbersOnly{BoxKind::Message, "Por favor introduzca numeros"};
inline constexpr BoxText kWholeNumbersOnly{BoxKind::Message, "Por favor introduzca solo numeros enteros"};
inline constexpr BoxText kLayerCountOnly{BoxKind::Message, core::kLayerCountMessage};
inline constexpr BoxText kCalculateBeforeReport{BoxKind::Message, "Presione Calcular antes de imprimir el informe."};
inline constexpr BoxText kCalculateBeforePlan{BoxKind::Message, "Presione Calcular antes de exportar el plano."};
inline constexpr BoxText kCalculateBeforeAnalysis{BoxKind::Message,
                                                  "Presione Calcular antes del análisis numérico."};
inline constexpr BoxText kFixSafetyForAnalysis{
    BoxKind::Message, "Corrija los valores en Análisis → Verificación de seguridad… antes del análisis numérico: la "
                      "corriente de malla, el conductor y las barras salen de ahí."};
// %1 and %2 the shortest and the longest, in the regional format.
inline constexpr BoxText kAnalysisElement{BoxKind::Message,
                                          "El largo de los elementos debe ser un número de metros entre %1 y %2."};
inline constexpr BoxText kAnalysisStep{BoxKind::Message,
                                       "El paso del mapa debe ser un número de metros entre %1 y %2."};
inline constexpr BoxText kAnalysisFailed{BoxKind::Error, "No se pudo completar el análisis numérico: %1"};
inline constexpr BoxText kFixSafetyValues{
    BoxKind::Message, "Corrija los valores en Análisis → Verificación de seguridad…, o desmarque «Incluir la "
                      "verificación de seguridad en el informe»."};
// %1 the program and its version, %2 the contacts.
inline constexpr BoxText kAbout{BoxKind::Message,
                                "%1\nCálculo de mallas de puesta a tierra con producto mejorador.\n\n%2"};
inline constexpr BoxText kClearAll{BoxKind::Confirmation, "Esta seguro de borrar todos los datos"};
inline constexpr BoxText kQuit{BoxKind::Confirmation, "Desea terminar la aplicación"};
inline constexpr BoxText kClosing{BoxKind::Information, "Cerrando aplicación."};
inline constexpr BoxText kUnsavedChanges{BoxKind::SaveQuestion,
                                         "El diseño tiene cambios sin guardar. ¿Desea guardarlos?"};
inline constexpr BoxText kFileMissing{BoxKind::Error, "No se pudo abrir %1: el archivo no existe."};
inline constexpr BoxText kCannotOpen{BoxKind::Error, "No se pudo abrir %1: %2."};
inline constexpr BoxText kCannotImport{BoxKind::Error, "No se pudo importar %1: %2."};
inline constexpr BoxText kCannotSaveDesign{BoxKind::Error, "No se pudo guardar el diseño en %1: %2."};
inline constexpr BoxText kCannotSaveReport{BoxKind::Error, "No se pudo guardar el informe en %1: %2."};
inline constexpr BoxText kCannotSavePlan{BoxKind::Error, "No se pudo guardar el plano en %1: %2."};
// The layout dialog and its import. %1 the row, %2 why.
inline constexpr BoxText kLayoutCellRefused{BoxKind::Message, "Fila %1, %2."};
inline constexpr BoxText kLayoutNotUsable{BoxKind::Message, "El trazado no se puede usar: %1."};
// %1 what is wrong with the shape's values.
inline constexpr BoxText kShapeRefused{BoxKind::Message, "No se puede generar la forma: %1"};
// %1 the value's name, %2 its text.
inline constexpr BoxText kNotANumber{BoxKind::Message, "%1 debe ser un número: «%2» no lo es."};
inline constexpr BoxText kValueMissing{BoxKind::Message, "Falta el valor de %1."};
inline constexpr BoxText kReplaceEditedLayout{BoxKind::Confirmation,
                                              "El trazado fue editado a mano. ¿Reemplazarlo por la forma?"};
inline constexpr BoxText kDropLayout{BoxKind::Confirmation,
                                     "El trazado fue editado o importado y se perderá. ¿Volver a la malla "
                                     "rectangular?"};
// %1 what is wrong with the analysis kept in the design file.
inline constexpr BoxText kAnalysisNotRestored{BoxKind::Message,
                                              "El análisis numérico guardado con el diseño no se pudo leer (%1); el "
                                              "diseño se abrió sin él."};
// The list of materials and the optimiser.
inline constexpr BoxText kCalculateBeforeMaterials{BoxKind::Message,
                                                   "Presione Calcular antes de la lista de materiales."};
inline constexpr BoxText kCalculateBeforeOptimiser{BoxKind::Message, "Presione Calcular antes de optimizar el diseño."};
inline constexpr BoxText kFixSafetyForOptimiser{
    BoxKind::Message, "Corrija los valores en Análisis → Verificación de seguridad… antes de optimizar: la corriente "
                      "de malla, el conductor y las tensiones tolerables salen de ahí."};
inline constexpr BoxText kNoOutlineForOptimiser{
    BoxKind::Message, "El trazado no viene de una forma (fue importado o editado a mano): el optimizador busca "
                      "dentro de un rectángulo o de una forma en L, T o U."};
// %1 the concept.
inline constexpr BoxText kBadUnitPrice{BoxKind::Message,
                                       "El precio de «%1» debe ser un número mayor o igual que cero, o quedar vacío."};
// %1 the value's name.
inline constexpr BoxText kBadSearchValue{BoxKind::Message, "%1 debe ser un número mayor que cero, o quedar vacío."};
inline constexpr BoxText kBadRodLengths{BoxKind::Message,
                                        "Los largos de barra deben ser números de metros mayores que cero, separados "
                                        "por punto y coma."};
// %1 why.
inline constexpr BoxText kOptimiserFailed{BoxKind::Error, "No se pudo optimizar el diseño: %1"};
// An error that is no exception class, so has no message of its own.
inline constexpr BoxText kUnknownError{BoxKind::Error, "Error desconocido."};

}  // namespace box

// The whole table.
std::span<const BoxText> AllBoxTexts();
