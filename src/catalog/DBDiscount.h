#pragma once

// The outlet's bill-amount and loyalty offers.
class DBDiscount
{
public:
    static constexpr const char *TABLE = "tbldiscount";
    static constexpr const char *CREATE_DIS
        = "CREATE TABLE IF NOT EXISTS tbldiscount(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "dis_id TEXT, dis_name TEXT, dis_val TEXT, dis_per TEXT, max_amount TEXT, "
          "min_loyalty_bal TEXT, dis_type TEXT, offer_type TEXT, item_id TEXT, bill_amount TEXT)";
};
