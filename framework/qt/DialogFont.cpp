#include "DialogFont.h"

#include <QApplication>
#include <QStringList>

namespace framework {

namespace {

// A proportional Japanese Gothic, as the dialog font of Japanese Windows is: its kana are
// narrower than full-width ones, so Japanese captions fit the controls the templates give them.
// Noto stands in where it is missing.
const QStringList kJapaneseFamilies = {QStringLiteral("IPAPGothic"),
                                       QStringLiteral("Noto Sans CJK JP")};

} // namespace

QFont UiFont(res::Language language) {
    QFont font = QApplication::font();
    if (language == res::Language::Japanese) {
        font.setFamilies(kJapaneseFamilies + QStringList{QApplication::font().family()});
    }
    return font;
}

QFont DialogFont(int pointSize, res::Language language) {
    QFont font = UiFont(language);
    font.setPointSize(pointSize);
    return font;
}

} // namespace framework
