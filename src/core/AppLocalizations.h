#pragma once

#include <QHash>
#include <QString>

// The translation tables: the current language's, and an English one for texts that are sent
// to the service or compared with its values and so stay English.
class AppLocalizations
{
public:
    // The tables in force; English until a language is loaded.
    static const AppLocalizations &of();
    // Loads the tables of a language and makes them current; false (the current tables stay)
    // when the language is not offered or its asset is missing or malformed.
    static bool load(const QString &languageCode);
    // The same from the two tables' JSON texts (the language's and the English one).
    static bool loadFromJson(const QString &languageCode, const QByteArray &language, const QByteArray &english);
    static bool isSupported(const QString &languageCode);
    static QStringList supportedLanguages();

    QString languageCode() const { return m_code; }
    // "" for a missing key: a blank label, never an error. No fall-back to English.
    QString translate(const QString &key) const;
    QString translateEn(const QString &key) const;

private:
    static bool readTable(const QByteArray &json, QHash<QString, QString> &out);
    QString m_code;
    QHash<QString, QString> m_table;
    QHash<QString, QString> m_english;
};

// Shorthand for the current language's text of a key.
inline QString tr_(const char *key)
{
    return AppLocalizations::of().translate(QString::fromLatin1(key));
}
