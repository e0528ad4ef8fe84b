#pragma once

#include <QObject>
#include <QString>

// Language, text direction and theme of the whole application. Loading until the stored
// settings have been read; changed() follows every change.
class MirethAppModel : public QObject
{
    Q_OBJECT
public:
    explicit MirethAppModel(QObject *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isDark() const { return m_dark; }
    bool isRtl() const { return m_rtl; }
    QString locale() const { return m_locale; }

    // Reads `language_code` and `theme_dark`. False when the settings could not be read: the
    // defaults (English, light theme) are then in force and loading still ends.
    bool getConfig();
    // Toggles the dark theme and stores it.
    void updateTheme();
    // languageName is the current-language text of one of the language keys; anything else is English.
    void changeLanguage(const QString &languageName);

signals:
    void changed();

private:
    bool m_loading = true;
    bool m_dark = false;
    bool m_rtl = false;
    QString m_locale = QStringLiteral("en");
};
