#pragma once
// The program's look: Fusion style, a small style sheet and the skin's colours.

#include <QColor>

class QApplication;

namespace vuzuda::ui {

class Skin {
public:
    static void apply(QApplication& app);
    // The skin's colour numbers; 4 is the preview's background.
    static QColor colour(int number);
    // Border and background of data-bound edit fields ($DDDDDD).
    static QColor editColour() { return QColor(0xDD, 0xDD, 0xDD); }
};

} // namespace vuzuda::ui
