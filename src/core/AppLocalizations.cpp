#include "core/AppLocalizations.h"

#include "core/Json.h"

#include <QFile>
#include <QStringList>

namespace {
bool &loadedOnce()
{
    static bool b = false;
    return b;
}
AppLocalizations &slot()
{
    static AppLocalizations s;
    return s;
}
} // namespace

QStringList AppLocalizations::supportedLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("hi"), QStringLiteral("es")};
}

bool AppLocalizations::isSupported(const QString &languageCode) { return supportedLanguages().contains(languageCode); }

const AppLocalizations &AppLocalizations::of()
{
    if (!loadedOnce())
        load(QStringLiteral("en"));
    return slot();
}

bool AppLocalizations::readTable(const QString &asset, QHash<QString, QString> &out)
{
    QFile f(QStringLiteral(":/assets/i18n/") + asset);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    auto json = JsonText::parse(f.readAll());
    if (!json || !json->is_object())
        return false;
    for (auto it = json->begin(); it != json->end(); ++it)
        out.insert(JsonText::fromStd(it.key()), JsonText::text(it.value()));
    return true;
}

bool AppLocalizations::load(const QString &languageCode)
{
    if (!isSupported(languageCode))
        return false;
    AppLocalizations loaded;
    loaded.m_code = languageCode;
    if (!readTable(languageCode + QStringLiteral(".json"), loaded.m_table)
        || !readTable(QStringLiteral("enMain.json"), loaded.m_english))
        return false;
    slot() = std::move(loaded);
    loadedOnce() = true;
    return true;
}

QString AppLocalizations::translate(const QString &key) const { return m_table.value(key); }

QString AppLocalizations::translateEn(const QString &key) const { return m_english.value(key); }
