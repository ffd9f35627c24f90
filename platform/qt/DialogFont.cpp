/*
 * Builds dialog and interface fonts from the application font, per interface language.
 */
#include "DialogFont.h"

#include <QApplication>
#include <QStringList>

namespace platform {

namespace {

const QString kJapaneseFamily = QStringLiteral("Noto Sans CJK JP");

} // namespace

QFont UiFont(UiLanguage language) {
    QFont font = QApplication::font();
    if (language == UiLanguage::Japanese) {
        // Japanese tries the CJK family first, falling back to the application's own family.
        font.setFamilies({kJapaneseFamily, QApplication::font().family()});
    }
    return font;
}

QFont DialogFont(int pointSize, UiLanguage language) {
    QFont font = UiFont(language);
    font.setPointSize(pointSize);
    return font;
}

} // namespace platform
