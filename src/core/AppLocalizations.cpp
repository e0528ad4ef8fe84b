/*
 * Keeps one set of translation tables for the whole process and replaces it as a unit. of() loads
 * English on first use; load() reads two assets and hands them to loadFromJson(), which fills a
 * fresh object and moves it into the shared slot only when both tables parsed.
 */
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

bool AppLocalizations::isSupported(const QString &languageCode)
{
    return supportedLanguages().contains(languageCode);
}

const AppLocalizations &AppLocalizations::of()
{
    // If loading English fails, the flag stays false: the caller gets empty tables, and the next
    // call tries again.
    if (!loadedOnce())
        load(QStringLiteral("en"));
    return slot();
}

bool AppLocalizations::readTable(const QByteArray &json, QHash<QString, QString> &out)
{
    auto parsed = JsonText::parse(json);
    if (!parsed || !parsed->is_object())
        return false;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        out.insert(JsonText::fromStd(it.key()), JsonText::text(it.value()));
    return true;
}

bool AppLocalizations::load(const QString &languageCode)
{
    if (!isSupported(languageCode))
        return false;
    auto asset = [](const QString &name, QByteArray &out) {
        QFile f(QStringLiteral(":/assets/i18n/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        out = f.readAll();
        return true;
    };
    // Both files are needed for each language, "en" included: it reads en.json for the current
    // table and enMain.json for the English one.
    QByteArray language, english;
    if (!asset(languageCode + QStringLiteral(".json"), language) || !asset(QStringLiteral("enMain.json"), english))
        return false;
    return loadFromJson(languageCode, language, english);
}

bool AppLocalizations::loadFromJson(const QString &languageCode, const QByteArray &language, const QByteArray &english)
{
    if (!isSupported(languageCode))
        return false;
    AppLocalizations loaded;
    loaded.m_code = languageCode;
    if (!readTable(language, loaded.m_table) || !readTable(english, loaded.m_english))
        return false;
    // References handed out by of() name this same object, so their holders see the new tables
    // from here on.
    slot() = std::move(loaded);
    loadedOnce() = true;
    return true;
}

QString AppLocalizations::translate(const QString &key) const
{
    return m_table.value(key);
}

QString AppLocalizations::translateEn(const QString &key) const
{
    return m_english.value(key);
}
