#pragma once
// File names made from what the engineer typed: letters without their
// accents, digits, and one hyphen for every run of anything else, so no
// name can reach another folder or trouble a file system.

#include <QString>

QString AsciiFileStem(const QString& text, int maxLength = 60);
