/*
 * Holds the table behind a data-driven test of amount reading. Each row sets up a kind of amount
 * and the outlet's decimal places, gives a typed text and states the outcome as a string, so that
 * an empty entry, a number and a refusal can share one column. Adding a case takes only another
 * row.
 */
#pragma once

#include <vector>

// What staff may type into an amount, and what each reads as: "<empty>", the number, or the
// message of its refusal (English). Kept out of the test file, whose moc would trip on the quotes.
namespace AmountInputRows {

// The fields point at string literals, so rows can be copied freely. The test decodes text and
// expected as UTF-8, which is what lets a row hold digits outside ASCII as escaped bytes.
struct Row {
    const char *name;
    // The test matches this by exact spelling, and a kind it does not know is read as money.
    const char *kind; // money, percent, quantity or weight
    // Kept as a string because "" is a case of its own: no places set.
    const char *places; // the outlet's decimal places
    const char *text;
    // A number is compared as text, so it has to be written in its shortest form: "007" expects
    // "7" and "12." expects "12".
    const char *expected;
};

// Signs, exponents, commas and spaces all end in this message, even where a general number parser
// would accept them, as with "1e20" or "+5".
inline constexpr const char *NOT_A_NUMBER = "Type digits only, with at most one decimal point";
// Also expected for digits far beyond the range: four hundred nines exceed what a double can hold,
// yet the refusal must name the range and not call the text no number.
inline constexpr const char *MONEY_RANGE = "Type a number from 0 to 999999999";

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
inline const std::vector<Row> &rows()
{
    // Places limit money but not every kind. With the outlet at 2, a weight may still have three
    // places, so "0.125" is read and "0.1255" refused, and a quantity takes none. At 0 places even
    // the bare point of "12." is refused, though at 2 it reads as 12.
    static const std::vector<Row> all {
        {"empty", "money", "2", "", "<empty>"},
        {"a lone point", "money", "2", ".", "<empty>"},
        {"whole", "money", "2", "120", "120"},
        {"two places", "money", "2", "12.34", "12.34"},
        {"trailing point", "money", "2", "12.", "12"},
        {"leading point", "money", "2", ".5", "0.5"},
        {"leading zeros", "money", "2", "007", "7"},
        {"zero", "money", "2", "0", "0"},
        {"the most", "money", "2", "999999999", "999999999"},
        {"a fraction above the most", "money", "2", "999999999.5", MONEY_RANGE},
        {"exponent", "money", "2", "1e20", NOT_A_NUMBER},
        {"capital exponent", "money", "2", "1E5", NOT_A_NUMBER},
        {"minus", "money", "2", "-5", NOT_A_NUMBER},
        {"plus", "money", "2", "+5", NOT_A_NUMBER},
        {"two points", "money", "2", "1.2.3", NOT_A_NUMBER},
        {"points only", "money", "2", "..", NOT_A_NUMBER},
        {"letters", "money", "2", "12abc", NOT_A_NUMBER},
        {"quotes", "money", "2", "' OR '1'='1", NOT_A_NUMBER},
        {"double quotes", "money", "2", "\"5\"", NOT_A_NUMBER},
        {"comma", "money", "2", "1,5", NOT_A_NUMBER},
        {"space after", "money", "2", "12 ", NOT_A_NUMBER},
        {"space before", "money", "2", " 12", NOT_A_NUMBER},
        {"arabic-indic digits", "money", "2", "\xd9\xa1\xd9\xa2", NOT_A_NUMBER},
        {"hex", "money", "2", "0x10", NOT_A_NUMBER},
        {"infinity", "money", "2", "inf", NOT_A_NUMBER},
        {"twenty digits", "money", "2", "12345678901234567890", MONEY_RANGE},
        {"four hundred digits", "money", "2",
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
            MONEY_RANGE},
        {"just above the most", "money", "2", "1000000000", MONEY_RANGE},
        {"a third place", "money", "2", "12.345", "Type at most 2 digits after the decimal point"},
        {"three places outlet", "money", "3", "12.345", "12.345"},
        {"no places outlet", "money", "0", "12.5", "Type a whole number"},
        {"no places outlet, whole", "money", "0", "12", "12"},
        {"no places outlet, trailing point", "money", "0", "12.", "Type a whole number"},
        {"places not set", "money", "", "1.25", "1.25"},
        {"per cent", "percent", "2", "12.5", "12.5"},
        {"a hundred per cent", "percent", "2", "100", "100"},
        {"above a hundred", "percent", "2", "100.01", "Type a number from 0 to 100"},
        {"per cent, three places", "percent", "2", "12.555", "Type at most 2 digits after the decimal point"},
        {"per cent, minus", "percent", "2", "-5", NOT_A_NUMBER},
        {"quantity", "quantity", "2", "3", "3"},
        {"quantity, a fraction", "quantity", "2", "2.5", "Type a whole number"},
        {"quantity, too many", "quantity", "2", "100000", "Type a number from 0 to 99999"},
        {"weight", "weight", "2", "0.125", "0.125"},
        {"weight, four places", "weight", "2", "0.1255", "Type at most 3 digits after the decimal point"},
    };
    return all;
}

} // namespace AmountInputRows
