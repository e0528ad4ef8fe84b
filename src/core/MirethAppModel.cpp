/*
 * Keeps language, direction and theme in memory and writes each switch through to the settings.
 * The constructor queues getConfig() on the event loop, so whoever creates the model can connect
 * to changed() before the first read. After that, updateTheme() and changeLanguage() set the
 * members first, store them second and emit changed() last, so listeners that read the getters see
 * the new state.
 */
#include "core/MirethAppModel.h"

#include "core/AppLocalizations.h"
#include "core/DbConnection.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QDebug>
#include <QTimer>
#include <exception>

MirethAppModel::MirethAppModel(QObject *parent)
    : QObject(parent)
{
    // Not awaited: the root shows its empty page until this has run.
    QTimer::singleShot(0, this, &MirethAppModel::getConfig);
}

bool MirethAppModel::getConfig()
{
    m_loading = true;
    bool read = false;
    try {
        DbConnection::database();
        if (DbConnection::isOpen()) {
            const QString code = KeyConst::retriveString(SettingKey::LanguageCode);
            m_locale = code.isEmpty() ? QStringLiteral("en") : code;
            // Direction is not stored; it follows from the language code, here and in
            // changeLanguage(), so "ar" gives right-to-left and every other code left-to-right.
            m_rtl = m_locale == QLatin1String("ar");
            m_dark = KeyConst::retriveVal(SettingKey::ThemeDark);
            read = true;
        } else {
            qWarning().noquote() << "settings not readable, starting in English with the light theme:"
                                 << DbConnection::lastError();
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "settings not readable, starting in English with the light theme:" << e.what();
    }
    // A blank window for ever helps nobody: without settings the defaults carry on, and the
    // splash screen reports the database itself.
    if (!read) {
        // All three are reset because an exception can come halfway: if the language had read as
        // "ar" and the theme read then threw, the locale and direction would otherwise stay
        // Arabic.
        m_locale = QStringLiteral("en");
        m_rtl = false;
        m_dark = false;
    }
    m_loading = false;
    emit changed();
    return read;
}

void MirethAppModel::updateTheme()
{
    // Flipped before the write, so a failed store still changes the theme on screen.
    m_dark = !m_dark;
    try {
        KeyConst::saveVal(SettingKey::ThemeDark, m_dark);
    } catch (const std::exception &e) {
        qWarning().noquote() << "theme not stored:" << e.what();
    }
    emit changed();
}

void MirethAppModel::changeLanguage(const QString &languageName)
{
    const AppLocalizations &texts = AppLocalizations::of();
    // Cleared first, so that leaving Arabic for another language restores left-to-right.
    m_rtl = false;
    if (languageName == texts.translate(QStringLiteral("lang_hindi"))) {
        m_locale = QStringLiteral("hi");
    } else if (languageName == texts.translate(QStringLiteral("lang_arabic"))) {
        m_locale = QStringLiteral("ar");
        m_rtl = true;
    } else if (languageName == texts.translate(QStringLiteral("lang_spanish"))) {
        m_locale = QStringLiteral("es");
    } else {
        m_locale = QStringLiteral("en");
    }
    KeyConst::saveString(SettingKey::LanguageCode, m_locale);
    emit changed();
}
