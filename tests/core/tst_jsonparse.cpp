#include "OrderFixtures.h"
#include "TestMain.h"
#include "core/Json.h"

namespace {

// The value with the kind of every number and the order of every key written out, so two values
// that dump alike but differ in kind (1 and 1u, 1.0 and 1) still differ here.
QString typed(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::object: {
        QStringList members;
        for (auto it = v.begin(); it != v.end(); ++it)
            members << JsonText::dump(Json(it.key())) + u':' + typed(it.value());
        return u'{' + members.join(u',') + u'}';
    }
    case Json::value_t::array: {
        QStringList elements;
        for (const Json &e : v)
            elements << typed(e);
        return u'[' + elements.join(u',') + u']';
    }
    case Json::value_t::number_integer:
        return QStringLiteral("i") + JsonText::dump(v);
    case Json::value_t::number_unsigned:
        return QStringLiteral("u") + JsonText::dump(v);
    case Json::value_t::number_float:
        return QStringLiteral("f") + JsonText::dump(v);
    default:
        return JsonText::dump(v);
    }
}

} // namespace

class TestJsonParse : public QObject
{
    Q_OBJECT
private slots:
    // The reader gives what the JSON library's own reader gives, value, kinds and key order, and
    // refuses what it refuses with the same reason.
    void sameAsTheLibrary_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("nested") << QByteArray(R"({"b":[1,{"z":null,"a":[true,false,[]]}],"a":{},"c":"x"})");
        QTest::newRow("repeated keys") << QByteArray(R"({"a":1,"b":{"x":1,"x":[2]},"a":{"k":3},"c":4,"b":5})");
        QTest::newRow("numbers") << QByteArray(
            R"([0,-0,1.0,-1.5e3,1E-7,18446744073709551615,-9223372036854775808,9223372036854775808,123456789012345678901234])");
        QTest::newRow("texts") << QByteArray(
            "[\"caf\xc3\xa9\",\"\\u00e9\\ud83d\\ude00\",\"\\\"\\\\\\/\\b\\f\\n\\r\\t\",\"\"]");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf {\"a\" : [ 1 , 2 ] }\n");
        QTest::newRow("scalar") << QByteArray("\"just text\"");
        QTest::newRow("empty list and map") << QByteArray("[[],{},[{}]]");
        QTest::newRow("order record") << JsonText::dumpUtf8(SendOrderPojo {
            .order = QList<Order>(30, OrderFixtures::teaLine(QStringLiteral("7"), QStringLiteral("Tea"))),
            .taxes = OrderFixtures::vat(QStringLiteral("1.00"))}
                                                                .toJson(true));
        QTest::newRow("deep up to the bound")
            << QByteArray(JsonText::MAX_DEPTH, '[') + QByteArray(JsonText::MAX_DEPTH, ']');
        QTest::newRow("trailing text") << QByteArray("{\"a\":1} x");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"a":[1,2)");
        QTest::newRow("bad utf-8") << QByteArray("[\"caf\xe9\"]");
        QTest::newRow("lone surrogate") << QByteArray(R"(["\ud800"])");
        QTest::newRow("too large a number") << QByteArray("[1e400]");
        QTest::newRow("key not text") << QByteArray("{1:2}");
    }
    void sameAsTheLibrary()
    {
        QFETCH(QByteArray, text);
        std::optional<Json> library;
        QString libraryError;
        try {
            library = Json::parse(text.constData(), text.constData() + text.size());
        } catch (const std::exception &e) {
            libraryError = QString::fromUtf8(e.what());
        }
        QString error;
        const std::optional<Json> ours = JsonText::parse(text, &error);
        QCOMPARE(bool(ours), bool(library));
        if (library)
            QCOMPARE(typed(*ours), typed(*library));
        else
            QCOMPARE(error, libraryError);
    }

    // A list read as its bytes arrive gives its elements as the whole text's reader gives them,
    // however the bytes are cut; what the reader refuses is refused by the split or by an
    // element's own parse; any other value is kept as its text.
    void listSplitAsItArrives_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("split"); // false when the split itself refuses the text
        QTest::newRow("dishes") << QByteArray("[{\"a\":\"x,]}\",\"b\":[1,{\"c\":\"\\\"]\"}]},{\"d\":null},7,\"t\"]")
                                << true << true;
        QTest::newRow("escapes before a bracket") << QByteArray("[\"\\\\\",[\"]\\\\\"],\"\\\\\\\"]\"]") << true << true;
        QTest::newRow("blanks around") << QByteArray(" \r\n\t[ 1 ,\n2 ]\n ") << true << true;
        QTest::newRow("empty list") << QByteArray("[]") << true << true;
        QTest::newRow("empty list with blanks") << QByteArray("[ \n ]") << true << true;
        QTest::newRow("nested lists") << QByteArray("[[1,[2,[]]],[],{}]") << true << true;
        QTest::newRow("utf-8 cut anywhere")
            << QByteArray("[\"caf\xc3\xa9 \xe2\x98\xba\",\"\xf0\x9f\x98\x80\"]") << true << true;
        QTest::newRow("deep up to the bound")
            << QByteArray(JsonText::MAX_DEPTH, '[') + QByteArray(JsonText::MAX_DEPTH, ']') << true << true;
        QTest::newRow("element not json") << QByteArray(R"([{"a":1},{"a":1,},3])") << true << true;
        QTest::newRow("element bad utf-8") << QByteArray("[\"caf\xe9\"]") << true << true;
        QTest::newRow("deeper than the bound")
            << QByteArray(JsonText::MAX_DEPTH + 1, '[') + QByteArray(JsonText::MAX_DEPTH + 1, ']') << true << false;
        QTest::newRow("missing element") << QByteArray("[1,,2]") << true << false;
        QTest::newRow("leading comma") << QByteArray("[,1]") << true << false;
        QTest::newRow("trailing comma") << QByteArray("[1,]") << true << false;
        QTest::newRow("not closed") << QByteArray("[1,[2]") << true << false;
        QTest::newRow("open text") << QByteArray("[\"a]") << true << false;
        QTest::newRow("text after") << QByteArray("[1] x") << true << false;
        QTest::newRow("two lists") << QByteArray("[1][2]") << true << false;
        QTest::newRow("stray brace") << QByteArray("[1}]") << true << false;
        QTest::newRow("empty") << QByteArray() << false << false;
        QTest::newRow("blanks only") << QByteArray(" \n") << false << false;
        QTest::newRow("map") << QByteArray(" {\"a\":[1,2],\"b\":\"]\"}") << false << true;
        QTest::newRow("scalar") << QByteArray("\"just text\"") << false << true;
    }
    void listSplitAsItArrives()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, list);
        QFETCH(bool, split);
        std::optional<Json> library;
        try {
            library = Json::parse(text.constData(), text.constData() + text.size());
        } catch (const std::exception &) { }
        for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), text.size() + 1}) {
            QByteArrayList elements;
            JsonText::ListStream stream([&elements](QByteArray &&element) { elements << element; });
            for (qsizetype at = 0; at < text.size(); at += chunk)
                stream.feed(text.constData() + at, std::min(chunk, text.size() - at));
            const bool whole = stream.finish();
            const QByteArray cut = "in chunks of " + QByteArray::number(chunk);
            QVERIFY2(whole == split, cut.constData());
            QVERIFY2(whole || !stream.error().isEmpty(), cut.constData());
            if (!whole)
                continue;
            if (!list) {
                QCOMPARE(stream.kind(), JsonText::ListStream::Kind::Other);
                QCOMPARE(stream.takeText(), text.trimmed());
                continue;
            }
            QCOMPARE(stream.kind(), JsonText::ListStream::Kind::List);
            QCOMPARE(stream.elements(), elements.size());
            QList<Json> parsed;
            for (const QByteArray &element : std::as_const(elements))
                if (std::optional<Json> e = JsonText::ListStream::parseElement(element))
                    parsed << *e;
            // Where the whole text is JSON, every element is, and the same; where it is not, an
            // element shows it.
            QCOMPARE(parsed.size() == elements.size(), bool(library));
            if (library) {
                QCOMPARE(qsizetype(library->size()), parsed.size());
                for (qsizetype i = 0; i < parsed.size(); ++i)
                    QCOMPARE(typed(parsed[i]), typed((*library)[size_t(i)]));
            }
        }
    }

    // A stored record's own texts, as a list row shows them: the nested values are read past.
    void shallowKeepsTheOutermostScalars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // the kept members as JSON; empty for none
        QTest::newRow("record")
            << R"({"order_no":"A1","order":[{"dishid":"5","pre":[{"id":1}]}],"grand_total":12.5,"tip":{"tip_amount":"2"},"cust_name":null})"
            << R"({"order_no":"A1","grand_total":12.5,"cust_name":null})";
        QTest::newRow("repeated key") << R"({"a":"1","a":"2"})"
                                      << R"({"a":"2"})";
        QTest::newRow("empty object") << "{}"
                                      << "{}";
        QTest::newRow("deep inside") << u"{\"a\":"_qs + QString(2 * JsonText::MAX_DEPTH, u'[')
                + QString(2 * JsonText::MAX_DEPTH, u']')
                + u",\"b\":1}"_qs << R"({"b":1})";
        QTest::newRow("list") << "[1,2]"
                              << "";
        QTest::newRow("scalar") << "5"
                                << "";
        QTest::newRow("cut short") << R"({"a":[1,2)"
                                   << "";
        QTest::newRow("not json") << "{not json"
                                  << "";
    }
    void shallowKeepsTheOutermostScalars()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString error;
        const std::optional<Json> got = JsonText::parseShallow(text, &error);
        QCOMPARE(bool(got), !expected.isEmpty());
        if (got)
            QCOMPARE(JsonText::dump(*got), expected);
        else
            QVERIFY(!error.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestJsonParse)
#include "tst_jsonparse.moc"
