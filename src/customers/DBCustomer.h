#pragma once

// Cache of customers by phone, with their first membership card.
class DBCustomer
{
public:
    static constexpr const char *TABLE = "tblcustomer";
    static constexpr const char *CREATE_CUST
        = "CREATE TABLE IF NOT EXISTS tblcustomer(id INTEGER PRIMARY KEY, cust_name TEXT, "
          "cust_alt_phone TEXT, card_no TEXT, balance TEXT, cust_id TEXT, membership_id TEXT, "
          "cust_phone TEXT)";
};
