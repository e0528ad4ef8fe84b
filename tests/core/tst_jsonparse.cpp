/*
 * Holds the JsonText readers to the JSON library by giving both the same text: a whole-text parse,
 * a list split fed in chunks and a shallow read of a map. The library throws on a refusal, so its
 * outcome is first caught into an optional; the slots compare whether there is a value, then the
 * value itself through typed(). The chunked split is compared element by element, after its own
 * verdict has been checked against the table. The last pair of slots uses written-out expected
 * texts in place of the library.
 */
#include "OrderFixtures.h"
#include "TestMain.h"
#include "core/Json.h"

namespace {

// The value with the kind of every number and the order of every key written out, so two values
// that dump alike but differ in kind (1 and 1u, 1.0 and 1) still differ here.
QString typed(const Json &v)
{
    // Lists and maps are rebuilt by hand and recurse, so the kind marks reach numbers at any
    // depth. The parsed text [1,-1] comes out as [u1,i-1], because the library reads a number
    // without a minus sign as unsigned.
    switch (v.type()) {
    case Json::value_t::object: {
        QStringList members;
        // Members are joined in iteration order, so a different key order gives a different text.
        // The key is wrapped in a Json so that dump() quotes and escapes it like any other text.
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
    // Null, booleans and texts need no mark: their dumps already differ from one another and from
    // a marked number.
    default:
        return JsonText::dump(v);
    }
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end adds,
// so a new case needs only a new row whose columns match.
class TestJsonParse : public QObject
{
    Q_OBJECT
private slots:
    // The reader gives what the JSON library's own reader gives, value, kinds and key order, and
    // refuses what it refuses with the same reason.
    void sameAsTheLibrary_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The keys stand out of alphabetical order, b before a and z before a, so a reader that
        // sorted them would show up.
        QTest::newRow("nested") << QByteArray(R"({"b":[1,{"z":null,"a":[true,false,[]]}],"a":{},"c":"x"})");
        // The later value of a repeated key also differs in kind, 1 against {"k":3} and 1 against
        // [2]. Both the value kept and the place of its key must agree with the library.
        QTest::newRow("repeated keys") << QByteArray(R"({"a":1,"b":{"x":1,"x":[2]},"a":{"k":3},"c":4,"b":5})");
        // The long integers sit on the edges of the 64-bit kinds: 2^64-1 is the largest unsigned,
        // -2^63 the smallest signed, and 2^63 fits unsigned only. The last one fits neither and
        // has to become a float.
        QTest::newRow("numbers") << QByteArray(
            R"([0,-0,1.0,-1.5e3,1E-7,18446744073709551615,-9223372036854775808,9223372036854775808,123456789012345678901234])");
        // Covers a raw two-byte character, the same character as an escape, a surrogate pair, the
        // short escapes and an empty text.
        QTest::newRow("texts") << QByteArray(
            "[\"caf\xc3\xa9\",\"\\u00e9\\ud83d\\ude00\",\"\\\"\\\\\\/\\b\\f\\n\\r\\t\",\"\"]");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf {\"a\" : [ 1 , 2 ] }\n");
        QTest::newRow("scalar") << QByteArray("\"just text\"");
        QTest::newRow("empty list and map") << QByteArray("[[],{},[{}]]");
        QTest::newRow("order record") << JsonText::dumpUtf8(SendOrderPojo {
            .order = QList<Order>(30, OrderFixtures::teaLine(QStringLiteral("7"), QStringLiteral("Tea"))),
            .taxes = OrderFixtures::vat(QStringLiteral("1.00"))}
                                                                .toJson(true));
        // MAX_DEPTH lists inside one another, the deepest nesting for which the two readers are
        // compared here.
        QTest::newRow("deep up to the bound")
            << QByteArray(JsonText::MAX_DEPTH, '[') + QByteArray(JsonText::MAX_DEPTH, ']');
        // From this row on the library throws, so these rows compare the wording of the error and
        // not a value.
        QTest::newRow("trailing text") << QByteArray("{\"a\":1} x");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"a":[1,2)");
        // In UTF-8 the byte e9 opens a three-byte character, but a quote follows it, so the text
        // is not valid.
        QTest::newRow("bad utf-8") << QByteArray("[\"caf\xe9\"]");
        QTest::newRow("lone surrogate") << QByteArray(R"(["\ud800"])");
        // The grammar allows this number, but a double ends near 1.8e308. The library refuses it
        // for its range and not for its syntax, which is why the slot catches std::exception.
        QTest::newRow("too large a number") << QByteArray("[1e400]");
        QTest::newRow("key not text") << QByteArray("{1:2}");
    }
    void sameAsTheLibrary()
    {
        QFETCH(QByteArray, text);
        std::optional<Json> library;
        QString libraryError;
        try {
            // Passing a pointer range makes the length come from size(), so the empty row is an
            // empty range and not a null pointer.
            library = Json::parse(text.constData(), text.constData() + text.size());
        } catch (const std::exception &e) {
            libraryError = QString::fromUtf8(e.what());
        }
        QString error;
        const std::optional<Json> ours = JsonText::parse(text, &error);
        // This has to come first: a failed QCOMPARE leaves the slot, so the lines below never
        // dereference an empty optional.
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
        // Commas and closing brackets inside texts must not end an element. In the value of c an
        // escaped quote stands before the bracket, so the text is still open there.
        QTest::newRow("dishes") << QByteArray("[{\"a\":\"x,]}\",\"b\":[1,{\"c\":\"\\\"]\"}]},{\"d\":null},7,\"t\"]")
                                << true << true;
        // The bytes are ["\\",["]\\"],"\\\"]"]. After an even run of backslashes a quote closes
        // the text, after an odd run it belongs to the text; the last element has three, so its
        // bracket is still text.
        QTest::newRow("escapes before a bracket") << QByteArray("[\"\\\\\",[\"]\\\\\"],\"\\\\\\\"]\"]") << true << true;
        QTest::newRow("blanks around") << QByteArray(" \r\n\t[ 1 ,\n2 ]\n ") << true << true;
        QTest::newRow("empty list") << QByteArray("[]") << true << true;
        QTest::newRow("empty list with blanks") << QByteArray("[ \n ]") << true << true;
        QTest::newRow("nested lists") << QByteArray("[[1,[2,[]]],[],{}]") << true << true;
        // Chunks of one and two bytes cut these characters of two, three and four bytes in the
        // middle, so the split has to carry on over partial characters.
        QTest::newRow("utf-8 cut anywhere")
            << QByteArray("[\"caf\xc3\xa9 \xe2\x98\xba\",\"\xf0\x9f\x98\x80\"]") << true << true;
        QTest::newRow("deep up to the bound")
            << QByteArray(JsonText::MAX_DEPTH, '[') + QByteArray(JsonText::MAX_DEPTH, ']') << true << true;
        // The split hands over {"a":1,} as an element, because its brackets match. The fault shows
        // in parseElement(): two of three elements parse, which agrees with the library refusing
        // the whole.
        QTest::newRow("element not json") << QByteArray(R"([{"a":1},{"a":1,},3])") << true << true;
        QTest::newRow("element bad utf-8") << QByteArray("[\"caf\xe9\"]") << true << true;
        // One level more than the bound is refused by the split itself. The library is not asked
        // about this row, since the slot goes on to the next chunk size after a refusal.
        QTest::newRow("deeper than the bound")
            << QByteArray(JsonText::MAX_DEPTH + 1, '[') + QByteArray(JsonText::MAX_DEPTH + 1, ']') << true << false;
        // From here to the stray brace the list's own structure is broken, so finish() must report
        // it whatever the elements hold.
        QTest::newRow("missing element") << QByteArray("[1,,2]") << true << false;
        QTest::newRow("leading comma") << QByteArray("[,1]") << true << false;
        QTest::newRow("trailing comma") << QByteArray("[1,]") << true << false;
        QTest::newRow("not closed") << QByteArray("[1,[2]") << true << false;
        QTest::newRow("open text") << QByteArray("[\"a]") << true << false;
        QTest::newRow("text after") << QByteArray("[1] x") << true << false;
        QTest::newRow("two lists") << QByteArray("[1][2]") << true << false;
        QTest::newRow("stray brace") << QByteArray("[1}]") << true << false;
        // Without a first character there is no list and no other value either, so this is a
        // refusal and not an empty result.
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
        // The last size is larger than the text and so delivers it in one piece; the others cut it
        // at different places.
        for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), text.size() + 1}) {
            QByteArrayList elements;
            // The list and the stream are made anew for each chunk size, so nothing carries over.
            // The callback holds elements by reference, so elements has to be declared before the
            // stream.
            JsonText::ListStream stream([&elements](QByteArray &&element) { elements << element; });
            // std::min shortens the last piece: 5 bytes in chunks of 2 are fed as 2, 2 and 1.
            for (qsizetype at = 0; at < text.size(); at += chunk)
                stream.feed(text.constData() + at, std::min(chunk, text.size() - at));
            // Some refusals can be known only at the end, as with [1,[2] where nothing is wrong
            // until the bytes run out.
            const bool whole = stream.finish();
            const QByteArray cut = "in chunks of " + QByteArray::number(chunk);
            QVERIFY2(whole == split, cut.constData());
            QVERIFY2(whole || !stream.error().isEmpty(), cut.constData());
            if (!whole)
                continue;
            // A map or scalar hands over no elements; its text is kept instead, without the blanks
            // around it.
            if (!list) {
                QCOMPARE(stream.kind(), JsonText::ListStream::Kind::Other);
                QCOMPARE(stream.takeText(), text.trimmed());
                continue;
            }
            QCOMPARE(stream.kind(), JsonText::ListStream::Kind::List);
            QCOMPARE(stream.elements(), elements.size());
            QList<Json> parsed;
            // An element that does not parse is left out, so parsed ends up shorter than elements,
            // and the comparison below reads that as a refusal.
            for (const QByteArray &element : std::as_const(elements))
                if (std::optional<Json> e = JsonText::ListStream::parseElement(element))
                    parsed << *e;
            // Where the whole text is JSON, every element is, and the same; where it is not, an
            // element shows it.
            QCOMPARE(parsed.size() == elements.size(), bool(library));
            // Going index by index is valid only here: the library took the text, so no element
            // was dropped and the positions still match.
            if (library) {
                QCOMPARE(qsizetype(library->size()), parsed.size());
                for (qsizetype i = 0; i < parsed.size(); ++i)
                    QCOMPARE(typed(parsed[i]), typed((*library)[size_t(i)]));
            }
        }
    }

    // A stored record read shallow is refused where the library refuses the same text, and keeps
    // what the library reads of it: every member whose value is not a list or map.
    void shallowReadsAsTheLibrary_data()
    {
        QTest::addColumn<QByteArray>("text");
        // 1e-400 is too small for a double and becomes zero, whereas a number that is too large is
        // refused.
        QTest::newRow("numbers") << QByteArray(
            "{\"a\":0,\"b\":-0,\"c\":1.0,\"d\":-1.5e3,\"e\":1E-7,\"f\":18446744073709551615,\"g\":-9223372036854775808,"
            "\"h\":9223372036854775808,\"i\":123456789012345678901234,\"j\":1e-400,\"k\":0.000001e+2}");
        // The only member is a list, so the expected result is an empty object. The row checks
        // that reading past numbers refuses none of them wrongly: 0.0000e999999 has a huge
        // exponent but is still zero.
        QTest::newRow("numbers nested") << QByteArray(
            "{\"a\":[0,-0,1.0,-1.5e3,1E-7,18446744073709551615,123456789012345678901234567890,1e-400,0.0000e999999]}");
        // The list is not kept, yet its number still counts: passing over a value does not excuse
        // it from the range check.
        QTest::newRow("too large nested") << QByteArray("{\"a\":[1e400]}");
        QTest::newRow("too large") << QByteArray("{\"a\":1.5e309}");
        // No exponent hints at the size here; the count of digits alone takes the number past
        // 1.8e308.
        QTest::newRow("too large by its digits") << QByteArray(
            "{\"a\":["
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999]}");
        // The exponent itself does not fit a 32-bit integer, so adding it up carelessly would
        // overflow before the range is judged.
        QTest::newRow("too large by far") << QByteArray("{\"a\":{\"b\":1e99999999999999}}");
        // The opposite case: more than 300 zeros after the point outweigh e300, so the value is
        // below one and must be accepted although its exponent looks large.
        QTest::newRow("small by its fraction") << QByteArray(
            "{\"a\":[0."
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "00000000000000000000000000000000000000000000000000000000000000000000000000000000001e300]}");
        // From here to the plus sign the numbers break the JSON grammar inside a list that is read
        // past, so the skipping has to know the number rules too.
        QTest::newRow("leading zero") << QByteArray("{\"a\":[01]}");
        QTest::newRow("point without digits") << QByteArray("{\"a\":[1.]}");
        QTest::newRow("minus alone") << QByteArray("{\"a\":[-]}");
        QTest::newRow("point first") << QByteArray("{\"a\":[.5]}");
        QTest::newRow("exponent without digits") << QByteArray("{\"a\":[1e]}");
        QTest::newRow("plus sign") << QByteArray("{\"a\":[+1]}");
        QTest::newRow("escapes") << QByteArray(
            "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\",\"b\":[\"\\u0000\"]}");
        QTest::newRow("short unicode escape") << QByteArray("{\"a\":[\"\\u00\"]}");
        QTest::newRow("bad escape") << QByteArray("{\"a\":[\"\\x\"]}");
        QTest::newRow("lone high surrogate") << QByteArray("{\"a\":[\"\\ud800\"]}");
        QTest::newRow("lone low surrogate") << QByteArray("{\"a\":\"\\udc00\"}");
        QTest::newRow("high surrogate then a letter") << QByteArray("{\"a\":\"\\ud800\\u0041\"}");
        QTest::newRow("raw control character") << QByteArray("{\"a\":[\"a\tb\"]}");
        QTest::newRow("raw text beyond ascii") << QByteArray("{\"a\":\"caf\xc3\xa9"
                                                             " \xe2\x98\xba"
                                                             " \xf0\x9f\x98\x80"
                                                             "\",\"b\":[\"\xc3\xa9"
                                                             "\"]}");
        QTest::newRow("literals") << QByteArray("{\"a\":[true,false,null],\"b\":true,\"c\":false,\"d\":null}");
        QTest::newRow("cut literal") << QByteArray("{\"a\":[tru]}");
        QTest::newRow("literal run on") << QByteArray("{\"a\":nullx}");
        QTest::newRow("comma before the close") << QByteArray("{\"a\":1,}");
        QTest::newRow("comma in a list before the close") << QByteArray("{\"a\":[1,]}");
        QTest::newRow("lone comma") << QByteArray("{,}");
        QTest::newRow("no colon") << QByteArray("{\"a\" 1}");
        QTest::newRow("key not text") << QByteArray("{\"a\":{1:2}}");
        QTest::newRow("closed twice") << QByteArray("{\"a\":1}}");
        QTest::newRow("text after") << QByteArray("{\"a\":1} x");
        // Counting open brackets is not enough: both kinds are closed here, but in the wrong
        // order.
        QTest::newRow("brackets crossed") << QByteArray("{\"a\":[1,2}]");
        QTest::newRow("map closed as a list") << QByteArray("{\"a\":{\"b\":1]}");
        QTest::newRow("not closed") << QByteArray("{\"a\":[1,{\"b\":2}");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("blanks only") << QByteArray(" \n\t");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf"
                                                       " {\"a\" : [ 1 , 2 ] ,\"b\":\"x\" }\x0d"
                                                       "\n");
        QTest::newRow("empty map and nested empties") << QByteArray("{\"a\":{},\"b\":[],\"c\":[{}],\"d\":{\"e\":[]}}");
        QTest::newRow("empty map") << QByteArray("{}");
        // Nested far past JsonText::MAX_DEPTH, inside a member the shallow read passes over.
        const auto deepInside
            = [](int closed) { return "{\"a\":" + QByteArray(3000, '[') + QByteArray(closed, ']') + ",\"b\":1}"; };
        // The library reads this too, and the expected result is {"b":1}, so the depth bound must
        // not be applied to a value that is read past.
        QTest::newRow("deep inside") << deepInside(3000);
        // With one bracket missing, the rest, ,"b":1}, falls inside the outermost list, where a
        // colon is not allowed, so both readers refuse.
        QTest::newRow("deep inside, not closed") << deepInside(2999);
        // Valid JSON, but not a map: the shallow read refuses it although the library does not.
        QTest::newRow("list") << QByteArray("[{\"a\":1}]");
        QTest::newRow("scalar") << QByteArray("\"x\"");
    }
    void shallowReadsAsTheLibrary()
    {
        QFETCH(QByteArray, text);
        const QString stored = QString::fromUtf8(text);
        // parseShallow() takes a QString, so the library is given the bytes of that same string
        // and not the row's own, which the conversion may have changed.
        const QByteArray bytes = stored.toUtf8();
        std::optional<Json> library;
        try {
            library = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        } catch (const std::exception &) { }
        std::optional<Json> expected;
        if (library && library->is_object()) {
            // Starting from an object matters when every member is nested: the expected value is
            // then {} and not null.
            expected = Json::object();
            for (auto it = library->begin(); it != library->end(); ++it)
                if (!it->is_structured())
                    (*expected)[it.key()] = *it;
        }
        QString error;
        const std::optional<Json> got = JsonText::parseShallow(stored, &error);
        QCOMPARE(bool(got), bool(expected));
        if (got)
            QCOMPARE(typed(*got), typed(*expected));
        else
            QVERIFY(!error.isEmpty());
    }

    // A stored record's own texts, as a list row shows them: the nested values are read past.
    void shallowKeepsTheOutermostScalars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // the kept members as JSON; empty for none
        QTest::newRow("record")
            << R"({"order_no":"A1","order":[{"dishid":"5","pre":[{"id":1}]}],"grand_total":12.5,"tip":{"tip_amount":"2"},"cust_name":null})"
            << R"({"order_no":"A1","grand_total":12.5,"cust_name":null})";
        // Of two equal keys the later value is kept.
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
        // An empty expected text stands for a refusal. The text {} is not empty, so a map without
        // kept members is told apart from a refused one.
        QCOMPARE(bool(got), !expected.isEmpty());
        if (got)
            QCOMPARE(JsonText::dump(*got), expected);
        else
            QVERIFY(!error.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestJsonParse)
#include "tst_jsonparse.moc"
