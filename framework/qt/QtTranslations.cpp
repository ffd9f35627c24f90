#include "QtTranslations.h"

#include "framework/StringTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace framework {

void FollowInterfaceLanguage() {
    static QPointer<QTranslator> installed; // goes with the application that owns it
    const res::Language language = UserLanguage();
    const QString code = QLatin1String(res::LanguageCode(language));
    if (installed != nullptr && installed->objectName() == code) {
        return;
    }
    delete installed; // a deleted translator removes itself from the application
    if (language == res::Language::English || QCoreApplication::instance() == nullptr) {
        return; // Qt's own texts are English already
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(code);
    // Without Debian's translations package Qt's texts stay English, as they were.
    if (translator->load(QStringLiteral("qtbase_") + code,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

} // namespace framework
