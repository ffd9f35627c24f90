#include "QtTranslations.h"

#include "platform/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

void FollowInterfaceLanguage() {
    static QPointer<QTranslator> installed; // goes with the application that owns it
    const UiLanguage language = ResourceLanguage();
    const QString code = QLatin1String(LanguageCode(language));
    if (installed != nullptr && installed->objectName() == code) {
        return;
    }
    delete installed; // a deleted translator removes itself from the application
    if (language == UiLanguage::English || QCoreApplication::instance() == nullptr) {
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

} // namespace platform
