#!/usr/bin/env python3
"""Writes the demo outlet's master data (the replies of the sync endpoints) into data/.

Run again after editing the menu below; the generated files are committed. With --dishes N the
dish list is scaled to N dishes and written to the given folder instead (for the benchmark).
"""
import argparse
import json
import os

MENU = [
    ("Soups", ["Tomato Basil Soup", "Sweet Corn Soup", "Hot and Sour Soup", "Lemon Coriander Soup", "Manchow Soup",
               "Cream of Mushroom", "Minestrone", "Clear Vegetable Soup", "Chicken Clear Soup", "Mulligatawny"]),
    ("Starters", ["Paneer Tikka", "Hara Bhara Kebab", "Crispy Corn", "Chilli Paneer", "Veg Spring Roll",
                  "Chicken 65", "Tandoori Chicken", "Fish Amritsari", "Mutton Seekh Kebab", "Chicken Malai Tikka"]),
    ("Salads", ["Greek Salad", "Caesar Salad", "Garden Salad", "Sprouts Salad", "Quinoa Salad",
                "Caprese Salad", "Kachumber", "Chicken Salad", "Fattoush", "Waldorf Salad"]),
    ("Pizza", ["Margherita", "Farmhouse", "Peppy Paneer", "Veggie Supreme", "Mexican Green Wave",
               "Chicken Tikka Pizza", "Pepperoni", "BBQ Chicken", "Four Cheese", "Tandoori Paneer Pizza"]),
    ("Pasta", ["Penne Arrabbiata", "Alfredo Fettuccine", "Pesto Spaghetti", "Mac and Cheese", "Lasagne",
               "Aglio e Olio", "Chicken Carbonara", "Pink Sauce Penne", "Baked Ravioli", "Bolognese"]),
    ("Burgers", ["Classic Veg Burger", "Aloo Tikki Burger", "Paneer Burger", "Mushroom Swiss Burger",
                 "Crispy Chicken Burger", "Chicken Zinger", "Lamb Burger", "Fish Burger", "Double Cheese Burger",
                 "Jalapeno Burger"]),
    ("Sandwiches", ["Club Sandwich", "Grilled Veg Sandwich", "Bombay Masala Toast", "Cheese Chilli Toast",
                    "Paneer Tikka Sandwich", "Chicken Mayo Sandwich", "Egg Sandwich", "Pesto Panini",
                    "Tuna Melt", "BLT"]),
    ("Indian Mains", ["Paneer Butter Masala", "Dal Makhani", "Kadai Paneer", "Palak Paneer", "Chole Masala",
                      "Butter Chicken", "Chicken Tikka Masala", "Rogan Josh", "Fish Curry", "Malai Kofta"]),
    ("Rice and Biryani", ["Veg Biryani", "Chicken Biryani", "Mutton Biryani", "Jeera Rice", "Steamed Rice",
                          "Veg Pulao", "Egg Biryani", "Curd Rice", "Lemon Rice", "Hyderabadi Dum Biryani"]),
    ("Breads", ["Butter Naan", "Garlic Naan", "Tandoori Roti", "Lachha Paratha", "Missi Roti",
                "Cheese Naan", "Kulcha", "Rumali Roti", "Aloo Paratha", "Phulka"]),
    ("Chinese", ["Veg Hakka Noodles", "Schezwan Fried Rice", "Veg Manchurian", "Chilli Chicken",
                 "Chicken Fried Rice", "Kung Pao Chicken", "Dim Sums", "Honey Chilli Potato", "American Chopsuey",
                 "Singapore Noodles"]),
    ("Desserts", ["Gulab Jamun", "Rasmalai", "Chocolate Brownie", "Sizzling Brownie", "Gajar Halwa",
                  "Cheesecake", "Tiramisu", "Kulfi", "Fruit Custard", "Rabri"]),
    ("Ice Creams", ["Vanilla Scoop", "Chocolate Scoop", "Strawberry Scoop", "Butterscotch Scoop",
                    "Mango Scoop", "Kesar Pista", "Sundae", "Banana Split", "Cookie Crumble", "Mint Chip"]),
    ("Beverages", ["Masala Chai", "Filter Coffee", "Cappuccino", "Cafe Latte", "Cold Coffee",
                   "Fresh Lime Soda", "Sweet Lassi", "Mango Shake", "Iced Tea", "Mineral Water"]),
    ("Mocktails", ["Virgin Mojito", "Blue Lagoon", "Fruit Punch", "Watermelon Cooler", "Pina Colada Mocktail",
                   "Shirley Temple", "Green Apple Fizz", "Kiwi Crush", "Spiced Guava", "Orange Sunrise"]),
]
COLORS = ["#E57373", "#64B5F6", "#81C784", "#FFB74D", "#BA68C8", "#4DB6AC", "#F06292", "#A1887F"]
TAX = [{"id": "1", "text": "CGST", "value": "2.5"}, {"id": "2", "text": "SGST", "value": "2.5"}]


def money(v):
    return f"{v:.2f}"


def dish(i, cat_id, name, base):
    price = base
    without = round(price / 1.05, 2)
    tax = round(price - without, 2)
    d = {
        "dishid": i, "cusineid": str(cat_id), "dishname": name, "dishimage": "", "dishimage_url": "",
        "color_code": COLORS[i % len(COLORS)], "sold_by": "each", "barcode_no": str(8900000000 + i),
        "batch_no": "", "prodct_no": f"P{i:04d}", "hsn_no": "996331", "item_type": "normal", "type": "",
        "description": f"House-made {name.lower()}.", "price": money(price), "price_without_tax": money(without),
        "tax_amt": money(tax), "in_stock": "100", "low_stock": "10", "preflag": "false", "combo_flag": "false",
        "package_flag": "false", "offers": "", "discount_amount": "",
        "tax_data": [dict(t, tax_amount=money(tax / 2)) for t in TAX],
        "pre": [], "modifier_cat": [],
    }
    return d


def with_size(d, cat_base, base):
    # A variant group: exactly one size.
    cat = cat_base
    d["modifier_cat"].append({"cat_id": cat, "cat_name": "Size", "modifier_selection": 1, "min_selection": 1})
    for n, (label, extra) in enumerate([("Regular", 0), ("Medium", base * 0.4), ("Large", base * 0.8)]):
        d["pre"].append({"preid": cat * 10 + n, "pretype": str(cat), "prenm": label, "preprice": money(extra),
                         "type": "Single"})
    d["preflag"] = "true"


def with_addons(d, cat, names):
    d["modifier_cat"].append({"cat_id": cat, "cat_name": "Add-ons", "modifier_selection": 3, "min_selection": 0})
    for n, (label, price) in enumerate(names):
        d["pre"].append({"preid": cat * 10 + n, "pretype": str(cat), "prenm": label, "preprice": money(price),
                         "type": "Multi"})
    d["preflag"] = "true"


def dishes(count=None):
    out = []
    i = 0
    base_prices = [140, 220, 190, 299, 260, 180, 150, 280, 240, 45, 210, 130, 90, 80, 160]
    rounds = 1 if count is None else -(-count // 150)
    for r in range(rounds):
        for c, (cat, names) in enumerate(MENU):
            for k, name in enumerate(names):
                i += 1
                if count is not None and i > count:
                    return out
                base = base_prices[c] + 10 * (k % 5)
                d = dish(i, c + 1, name if r == 0 else f"{name} {r + 1}", base)
                if cat in ("Pizza", "Beverages", "Mocktails", "Ice Creams"):
                    with_size(d, 1000 + i, base)
                if cat in ("Pizza", "Burgers", "Pasta"):
                    with_addons(d, 2000 + i, [("Extra Cheese", 40), ("Jalapenos", 25), ("Olives", 30),
                                               ("Mushrooms", 35)])
                out.append(d)
    if count is None:
        # The combo of the outlet: a burger, fries-style starter and a drink.
        combo = dish(i + 1, 6, "Burger Meal Combo", 299)
        combo["combo_flag"] = "true"
        combo["item_type"] = "combo"
        combo["combo_item"] = [{"item_id": 51, "item_name": "Classic Veg Burger", "qty": "1"},
                               {"item_id": 18, "item_name": "Honey Chilli Potato", "qty": "1"},
                               {"item_id": 135, "item_name": "Iced Tea", "qty": "1"}]
        out.append(combo)
    return out


def cuisines():
    return [{"cuisine_id": c + 1, "cuisine_name": cat, "cuisine_image": "", "item_pricing": "1", "tax_id": "1,2",
             "item_count": len(names) + (1 if cat == "Burgers" else 0)} for c, (cat, names) in enumerate(MENU)]


def sync_data():
    return {
        "is_rounding_on": "on", "rounding_id": 2, "interval_number": "1", "rounding_tag": "nearest",
        "show_item_price_without_tax": "false", "allow_payment": "true", "pin": "2468",
        "points_per_one_currency": "1", "service_charges": "disable", "check_pin_admin": "false",
        "check_pin_cashier": "false", "decimal_value": "2", "name": "Tavikorn Demo Cafe",
        "address": "12 Market Street, Pune", "phno": "9000000004", "logo": "logo.png",
        "gst_no": "27ABCDE1234F1Z5", "currency": "₹", "cash_drawer": "yes", "brand_name": "Tavikorn Demo",
        "type_of_business": "3", "reporting_emails": "owner@demo.tavikorn.com", "recipe_inventory": "0",
        "start_stock_deduct": "0", "recipt_footer_phone": "9000000004", "packaging_charge": "10",
        "urbanpiper_status": "off", "foc_amt": "500", "check_foc": "true", "is_customer_app_enabled": "no",
        "advance_order": "1", "adv_order_duration": "7", "allow_update_order": "enable",
        "allow_item_wise_discount": "enable", "item_master_on_app": "enable", "kiosk_url": "",
        "tip_calculation": "disable", "tip_calculation_preference": "", "cust_card_membership_enable": "no",
        "phonepe_enable": "false", "phonepe_mapped_pay_mode": "", "phonepe_upi_dynamic_qrcode": "",
        "paytm_enable": "false", "dynamicqr_status": "false", "dynamicqr_payment_mode": "",
        "edc_status": "false", "edc_payment_mode": "", "paymentrequest_status": "false",
        "paymentrequest_payment_mode": "", "settlement_restriction": "", "sms_setting": "disable",
        "payment_wise_charges": "disable", "category_tag": "enable", "bingage_enable": "false",
        "werafoods_status": "off", "loyalty_offer_exist": "true", "volm_enable": "false", "upi_id": "demo@upi",
        "reelo_enable": "false", "manual_discount_pin": "1122", "manual_discount_pin_status": "enable",
        "cancel_order_pin": "3344", "cancel_order_pin_status": "enable", "end_day_pin": "5566",
        "end_day_pin_status": "disable", "cancel_previous_date_orders_status": "disable",
        "admin_access_from_order_screen_status": "enable", "razorpay_instore_cloud_enable": "disable",
        "razorpay_instore_cloud_payment_mode": "", "salesman_selection_setting": "enable",
        "canteen_module": "disable", "allow_other_pay_modes": "true", "advance_bank_deposite": "off",
        "pelmo_dinein_status": "enable", "dinein_order_update_after_print_status": "disable",
        "upload_photo_per_order_status": "disable", "is_data_updated": "yes",
        "customer_custom_fields": [
            {"id": 1, "field_belongs_to": "customer", "field_name": "Birthday", "is_required": 0,
             "field_type": "date", "options_data": None, "default_value": "", "value": None},
            {"id": 2, "field_belongs_to": "customer", "field_name": "Diet", "is_required": 1,
             "field_type": "radio", "options_data": [{"option_text": "Vegetarian"}, {"option_text": "Vegan"},
                                                      {"option_text": "Non-vegetarian"}],
             "default_value": "Vegetarian", "value": None}],
    }


def others():
    sections = [{"id": 1, "name": "Ground Floor"}, {"id": 2, "name": "Terrace"}, {"id": 3, "name": "Private Dining"}]
    tables = []
    for n in range(1, 19):
        section = 1 if n <= 10 else (2 if n <= 16 else 3)
        tables.append({"id": n, "index_ordering": n, "name": f"T{n}", "status": "active", "section_id": section,
                       "pin": None})
    return {
        "payment_mode": [
            {"id": 1, "type": "Cash", "is_rounding_on": "on", "per_charge": "0", "fc_wallet_type": "no"},
            {"id": 2, "type": "Card", "is_rounding_on": "off", "per_charge": "1.5", "fc_wallet_type": "no"},
            {"id": 3, "type": "UPI", "is_rounding_on": "off", "per_charge": "0", "fc_wallet_type": "no"},
            {"id": 4, "type": "Wallet", "is_rounding_on": "off", "fc_wallet_type": "yes"},
            {"id": 5, "type": "Credit", "is_rounding_on": "off", "per_charge": "0", "fc_wallet_type": ""}],
        "get_unit_list": [
            {"purchased_unit_id": 1, "purchased_unit_name": "Kilogram", "purchased_unit_display_name": "kg",
             "used_unit_id": 2, "used_unit_name": "Gram", "used_unit_display_name": "g", "used_unit": "1000"},
            {"purchased_unit_id": 3, "purchased_unit_name": "Litre", "purchased_unit_display_name": "l",
             "used_unit_id": 4, "used_unit_name": "Millilitre", "used_unit_display_name": "ml", "used_unit": "1000"},
            {"purchased_unit_id": 5, "purchased_unit_name": "Piece", "purchased_unit_display_name": "pc",
             "used_unit_id": 5, "used_unit_name": "Piece", "used_unit_display_name": "pc", "used_unit": "1"}],
        "get_item_comments": [{"id": n + 1, "comment": c, "sort_by": n + 1, "status": "active"} for n, c in
                              enumerate(["Less spicy", "Extra spicy", "No onion", "No garlic", "Jain",
                                         "Less oil", "Extra hot", "Pack separately"])],
        "get_bill_amt_offer_data": [
            {"id": 1, "name": "10% off above 1000", "discount_type": "percentage", "discount_percentage": "10",
             "discount_amt": "0", "bill_amt": "1000", "item_id": "", "type": "Bill Amount",
             "max_amt_discount": "250"},
            {"id": 2, "name": "Flat 100 off above 1500", "discount_type": "amount", "discount_percentage": "0",
             "discount_amt": "100", "bill_amt": "1500", "item_id": "", "type": "Bill Amount"},
            {"id": 3, "name": "Free dessert above 2000", "discount_type": "free_items", "discount_percentage": "0",
             "discount_amt": "0", "bill_amt": "2000", "item_id": "111,113,118", "type": "Bill Amount"}],
        "get_loyalty_offer_data": [
            {"id": 11, "name": "Loyalty 5% off", "discount_type": "percentage", "discount_percentage": "5",
             "discount_amt": "0", "bill_amt": "500", "item_id": "", "type": "loyalty",
             "minimum_loyalty_balance": "200"}],
        "get_alltables": tables,
        "get_all_section": sections,
        "get_category_groups": [
            {"id": 1, "name": "Food", "category_id": "1,2,3,4,5,6,7,8,9,10,11"},
            {"id": 2, "name": "Sweets", "category_id": "12,13"},
            {"id": 3, "name": "Drinks", "category_id": "14,15"}],
        "get_salesman": [
            {"user_id": 31, "user_name": "ravi", "full_name": "Ravi Kumar", "kdk_show": "no",
             "allow_payment": "false", "role": "Salesman", "speciality": "", "role_id": "5", "emp_code": "S031"},
            {"user_id": 32, "user_name": "meena", "full_name": "Meena Shah", "kdk_show": "no",
             "allow_payment": "false", "role": "Salesman", "speciality": "", "role_id": "5", "emp_code": "S032"}],
        "low_stock_item_list": [{"dish_name": "Mutton Biryani", "in_stock": "4"},
                                {"dish_name": "Tiramisu", "in_stock": "2"}],
        "expiry_date_wise_item_stock_list": [
            {"item_name": "Fresh Cream", "added_stock": "10", "unit": "l", "mfg_date": "2026-12-10",
             "expiring_in_days": "2", "remaining_stock": "3", "exp_date": "2026-12-17"}],
    }


def write(folder, name, value):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1 if name == "get_all_dish_modifier_new" else 2)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dishes", type=int)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "data"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    write(a.out, "get_all_dish_modifier_new", dishes(a.dishes))
    if a.dishes is not None:
        return
    write(a.out, "sync_data", sync_data())
    write(a.out, "get_cuisine_by_restaurant", cuisines())
    for name, value in others().items():
        write(a.out, name, value)


if __name__ == "__main__":
    main()
