#pragma once
// The toolkit's file dialog asking where to save: it proposes `suggested`,
// asks before replacing a file and adds `suffix` when the name has none.

#include <QString>

class QWidget;

// The path chosen, empty when cancelled.
QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                         const QString& suffix);
