/*
 * Prints the label of one ordered unit as TSPL commands. The label data map is copied into the
 * members, the complete command list is built from them, and the commands then go to the writer
 * one by one. The printer has to be opened first, since setData stops with a message when there is
 * none.
 */
#include "printing/BarcodePrintKOT.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"

#include <QPointer>
#include <QStringList>

namespace {

QString orderLabelText(const Json &map, const char *key)
{
    // An absent key and a null value both become an empty string.
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return JsonText::text(*it);
}

} // namespace

QCoro::Task<void> BarcodePrintKOT::init()
{
    co_await m_writer.open();
}

QCoro::Task<void> BarcodePrintKOT::setData(Json data)
{
    if (!m_writer.isOpen()) {
        ApiResponse::showMsg(tr_("select_installed_printer"));
        co_return;
    }
    m_token = orderLabelText(data, "token");
    // The text must match this pattern exactly: "2024-01-25 18:05:00" prints as "25-01 18:05",
    // while a time without seconds does not parse and prints as nothing.
    const QDateTime time = QDateTime::fromString(orderLabelText(data, "time"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    AppConst::printLogString(QStringLiteral("ordertime---") + time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_time = dateTimeFormat(time);
    // Cleared first because the map may carry no usable item, and the previous label's name,
    // preference and count would otherwise be printed again.
    m_itemName.clear();
    m_preference.clear();
    m_count.clear();
    const auto item = data.find("item");
    // The emptiness test must precede front(), which is undefined on an empty array. Only the
    // first item is read, as a label stands for one unit.
    if (item != data.end() && item->is_array() && !item->empty() && item->front().is_object()) {
        const Json &line = item->front();
        m_itemName = orderLabelText(line, "name");
        m_preference = orderLabelText(line, "prenm");
        m_count = orderLabelText(line, "qtyNo");
    }
    m_orderComment = orderLabelText(data, "ordercmt");
    m_orderType = orderLabelText(data, "ordertype");
    m_paymentMode = orderLabelText(data, "paymentMode");
    m_copies = 1;
    AppConst::printLogString(m_itemName + QLatin1Char(' ') + m_count);
    co_await print50x25();
}

QCoro::Task<void> BarcodePrintKOT::print50x25()
{
    const QString font = QStringLiteral("3.EFT");
    // Built whole first: the label goes out as it was when it started.
    QStringList commands {QStringLiteral("SIZE 60 mm,40 mm"), QStringLiteral("GAP 1.5 mm,0 mm"), QStringLiteral("CLS"),
        QStringLiteral("REFERENCE 0,0"),
        TsplWriter::textCommand(font, 1, 2,
            QStringLiteral("ORDER#:") + m_token + QStringLiteral("  (") + m_count + QStringLiteral(") "), 10, 10),
        TsplWriter::textCommand(
            font, 1, 1, m_time + QStringLiteral("   ") + m_orderType + QStringLiteral("  ") + m_paymentMode, 15, 60)};
    // Counted in code points, so a character that takes two UTF-16 units counts once. A name of 24
    // stays on one double-height line; from 25 on it goes into a BLOCK, which wraps text within
    // its box.
    if (m_itemName.toUcs4().size() > 24)
        commands << QStringLiteral("BLOCK 25, 85, 450, 200, \"1.EFT\",  0, 2, 2, 0, 1, \"")
                + TsplWriter::quoted(m_itemName) + QStringLiteral("\" ");
    else
        commands << TsplWriter::textCommand(font, 1, 2, m_itemName, 10, 85);
    if (!m_orderComment.isEmpty())
        commands << TsplWriter::textCommand(QStringLiteral("3"), 1, 1, m_orderComment, 10, 140);
    // The preference block is sent even when its text is empty. PRINT has to be last, as it prints
    // what the commands before it drew.
    commands << QStringLiteral("BLOCK 25, 140, 420, 520, \"ROMAN.TTF\",  0, 10, 10, 0, 1, \"")
            + TsplWriter::quoted(m_preference) + QStringLiteral("\" ")
             << QStringLiteral("PRINT ") + QString::number(m_copies);
    QPointer<BarcodePrintKOT> self(this);
    for (const QString &command : std::as_const(commands)) {
        co_await sendCommand(command);
        // The object may have been destroyed during the send, so it is checked before its writer
        // is used again; the command list itself belongs to the coroutine.
        if (!self)
            co_return;
    }
}

QCoro::Task<bool> BarcodePrintKOT::text(QString font, int vertical, QString value, int x, int y)
{
    co_return co_await sendCommand(TsplWriter::textCommand(font, 1, vertical, value, x, y));
}

QCoro::Task<bool> BarcodePrintKOT::sendCommand(QString command)
{
    co_return co_await m_writer.sendCommand(std::move(command));
}

QString BarcodePrintKOT::dateTimeFormat(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("dd-MM HH:mm")) : QString();
}

void BarcodePrintKOT::demoData()
{
    if (!m_writer.isOpen())
        ApiResponse::showMsg(tr_("select_installed_printer"));
}
