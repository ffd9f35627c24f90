#include "QtTranslations.h"

#include "platform/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {

const char* QtLanguageName(UiLanguage language) {
    switch (language) {
    case UiLanguage::German:
        return "de";
    case UiLanguage::Japanese:
        return "ja";
    case UiLanguage::English:
        break;
    }
    return nullptr; // Qt's texts are English already
}

} // namespace

void FollowInterfaceLanguage() {
    static QPointer<QTranslator> installed; // goes with the application that owns it
    static const char* loaded = nullptr;
    const char* wanted = QtLanguageName(ResourceLanguage());
    if (installed != nullptr && wanted == loaded) {
        return;
    }
    if (installed == nullptr && wanted == nullptr) {
        return;
    }
    delete installed; // a deleted translator removes itself from the application
    loaded = wanted;
    if (wanted == nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Without Debian's translations package Qt's texts stay English, as they were.
    if (translator->load(QStringLiteral("qtbase_") + QLatin1String(wanted),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

} // namespace platform
