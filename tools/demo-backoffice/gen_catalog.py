#!/usr/bin/env python3
"""Writes the demo outlets' records, sign-in replies and master data (the replies of the sync
endpoints) into data/.

Run again after editing the outlets or the menu below; the generated files are committed. The cafe's
replies are the shared ones; the other outlets get their own under data/outlets/<rest_unique_id>/,
where the demo back-office looks first. With --dishes N the dish list is scaled to N dishes and
written to the given folder instead (for the benchmark).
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
# Every PIN of the demo: the outlet's, the staff's and each protected action's. scripts/run gives the
# installation the same default PIN, so one code opens every PIN pad.
DEMO_PIN = "1234"

# The brand's outlets. The cafe keeps its tables on the terminal, the bistro on the service; the
# kiosk is a counter without table service.
OUTLETS = [
    {"id": 4, "key": "cafe", "name": "Tavikorn Demo Cafe", "address": "12 Market Street, Pune", "phno": "9000000004",
     "email": "cafe@demo.tavikorn.com", "logo": "demo_cafe.png", "rest_unique_id": "DEMO-CAFE-4", "username": "cafe1",
     "type": "3", "tables_on_service": False, "sales": "15230.50",
     "staff": [(21, "asha", "Asha Patil", "no", "#009688", "E021"),
               (22, "kitchen1", "Ravi Kumar", "yes", "#FF5722", "E022")]},
    {"id": 5, "key": "kiosk", "name": "Tavikorn Demo Kiosk", "address": "Mall Road, Pune", "phno": "9000000005",
     "email": None, "logo": "", "rest_unique_id": "DEMO-KIOSK-5", "username": "kiosk1",
     "type": "1", "tables_on_service": False, "sales": "4120.00",
     "staff": [(41, "kiran", "Kiran Rao", "no", "#3F51B5", "E041")]},
    {"id": 6, "key": "bistro", "name": "Tavikorn Demo Bistro", "address": "3 River Lane, Pune", "phno": "9000000006",
     "email": None, "logo": "", "rest_unique_id": "DEMO-BISTRO-6", "username": "bistro1",
     "type": "3", "tables_on_service": True, "sales": "2890.00",
     "staff": [(61, "neha", "Neha Joshi", "no", "#8BC34A", "E061"),
               (62, "kitchen6", "Sunil Deshmukh", "yes", "#FF9800", "E062")]},
]
CAFE = OUTLETS[0]

COLORS = ["#E57373", "#64B5F6", "#81C784", "#FFB74D", "#BA68C8", "#4DB6AC", "#F06292", "#A1887F"]
TAX = [{"id": "1", "text": "CGST", "value": "2.5"}, {"id": "2", "text": "SGST", "value": "2.5"}]
# Dishes added after the menu, by category: the combo, the open-price and the open-name dish.
EXTRA_DISHES = {"Burgers": 1, "Indian Mains": 1, "Starters": 1}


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


def with_options(d, cat, name, most, least, kind, options):
    # One modifier category of the dish and its options, priced as extras.
    d["modifier_cat"].append({"cat_id": cat, "cat_name": name, "modifier_selection": most, "min_selection": least})
    for n, (label, extra) in enumerate(options):
        d["pre"].append({"preid": cat * 10 + n, "pretype": str(cat), "prenm": label, "preprice": money(extra),
                         "type": kind})
    d["preflag"] = "true"


def with_size(d, cat, base):
    # A variant group: exactly one size.
    with_options(d, cat, "Size", 1, 1, "Single", [("Regular", 0), ("Medium", base * 0.4), ("Large", base * 0.8)])


def with_addons(d, cat, names):
    with_options(d, cat, "Add-ons", 3, 0, "Multi", names)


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
        # The combo of the outlet: a burger, a side and a drink, named by the dishes it holds.
        ids = {d["dishname"]: d["dishid"] for d in out}
        combo = dish(i + 1, 6, "Burger Meal Combo", 299)
        combo["combo_flag"] = "true"
        combo["item_type"] = "combo"
        combo["combo_item"] = [{"item_id": ids[name], "item_name": name, "qty": "1"}
                               for name in ("Classic Veg Burger", "Honey Chilli Potato", "Iced Tea")]
        out.append(combo)
        # A dish priced at the counter and one the cashier may rename: both ask before they are added.
        market = dish(i + 2, 8, "Catch of the Day", 450)
        market["allow_open_price"] = "true"
        out.append(market)
        special = dish(i + 3, 2, "Chef's Special", 250)
        special["allow_open_dish_name"] = "true"
        out.append(special)
    return out


def cuisines():
    return [{"cuisine_id": c + 1, "cuisine_name": cat, "cuisine_image": "", "item_pricing": "1", "tax_id": "1,2",
             "item_count": len(names) + EXTRA_DISHES.get(cat, 0)} for c, (cat, names) in enumerate(MENU)]


def custom_field(i, name, required, kind, options, default):
    return {"id": i, "field_belongs_to": "customer", "field_name": name, "is_required": required,
            "field_type": kind, "options_data": options, "default_value": default, "value": None}


def options(*texts):
    return [{"option_text": t} for t in texts]


def custom_fields():
    # One field of each type the customer forms show.
    return [
        custom_field(1, "Anniversary", 0, "date_picker", None, ""),
        custom_field(2, "Diet", 1, "radio_button", options("Vegetarian", "Vegan", "Non-vegetarian"), "Vegetarian"),
        custom_field(3, "Allergies", 0, "checkbox", options("Nuts", "Dairy", "Gluten"), ""),
        custom_field(4, "Company", 0, "input", None, ""),
        custom_field(5, "Family members", 0, "number", None, "2"),
        custom_field(6, "Notes", 0, "textarea", None, ""),
        custom_field(7, "Preferred visit", 0, "date_time_picker", None, ""),
    ]


CUSTOMER_NAMES = [
    "Aarav Shah", "Diya Kulkarni", "Vivaan Mehta", "Ananya Iyer", "Kabir Singh", "Ishita Rao", "Arjun Nair",
    "Meera Joshi", "Rohan Gupta", "Sara Fernandes", "Aditya Verma", "Kavya Pillai", "Nikhil Desai", "Priya Menon",
    "Rahul Bose", "Sneha Patil", "Varun Khanna", "Tanvi Kapoor", "Yash Agarwal", "Zoya Sheikh", "Dev Malhotra",
    "Pooja Reddy", "Siddharth Jain", "Neha Chawla", "Omkar Sawant", "Ritika Das", "Harsh Trivedi", "Anjali Kaur",
    "Manav Sethi", "Lina Dsouza",
]
STREETS = ["FC Road", "MG Road", "Baner Road", "Koregaon Park", "Aundh", "Kothrud", "Viman Nagar", "Hadapsar"]


def customer_address(n, tag, k):
    return {"latitude": f"18.{5100 + n * 7 + k:04d}", "longitude": f"73.{8500 + n * 3 + k:04d}", "address_tag": tag,
            "address": f"{10 + n} {STREETS[(n + k) % len(STREETS)]}", "city": "Pune",
            "landmark": "Near the post office" if n % 2 else "", "home_no": f"{k + 1}{chr(65 + n % 4)}",
            "state": "Maharashtra", "zipcode": f"4110{n % 50:02d}"}


def customer_card(n, cid, k):
    balance = 0 if n % 5 == 3 else (n * 37 + k * 50) % 900 + 50
    return {"id": 500 + n * 2 + k, "customer_id": cid, "outlet_id": CAFE["id"], "card_number": f"TVK-{1000 + n * 2 + k}",
            "card_issue_date": f"2026-{1 + n % 12:02d}-{1 + n % 28:02d}",
            "card_expiry_date": f"2027-{1 + n % 12:02d}-{1 + n % 28:02d}", "current_balance": money(balance),
            "created_at": f"2026-{1 + n % 12:02d}-{1 + n % 28:02d} 11:00:00",
            "updated_at": f"2026-{1 + n % 12:02d}-{1 + n % 28:02d} 18:30:00"}


def customer_answers(n):
    answers = {2: ("Vegetarian", "Vegan", "Non-vegetarian")[n % 3], 3: ("", "Nuts", "Dairy,Gluten")[n % 3],
               4: "Tavikorn Labs" if n % 4 == 0 else "", 5: str(1 + n % 5)}
    return [dict(f, value=answers.get(f["id"])) for f in custom_fields() if f["id"] in answers]


def customers():
    # The brand's customers: two in three hold a membership card (one in seven of those two cards);
    # some owe money on part-paid orders; a few may pay by wallet on credit.
    out = []
    for n, name in enumerate(CUSTOMER_NAMES):
        cid = 101 + n
        addresses = [customer_address(n, "Home", 0)] + ([customer_address(n, "Work", 1)] if n % 4 == 0 else [])
        address_json = (addresses, addresses, None, [])[n % 4]
        cards = [customer_card(n, cid, k) for k in range(2 if n % 7 == 0 else 1)] if n % 3 != 2 else []
        c = {"id": cid, "name": name, "address": address_json[0]["address"] if address_json else "",
             "address_json": address_json,
             "email": None if n % 5 == 4 else name.split()[0].lower() + "@example.com",
             "phone_no": f"98200{n + 1:05d}", "tax_id": f"27AAAPL{n:04d}C1Z5" if n % 6 == 0 else None,
             "due_amt": money(150 + n * 10) if n % 5 == 1 else "0.00", "points": str(n * 15),
             "wallet_credit_customer": "enable" if n % 4 == 0 else "disable",
             "birth_date": "0000-00-00" if n % 3 == 0 else f"{1980 + n % 20}-{1 + n % 12:02d}-{1 + n % 28:02d}",
             "wallet_balance": cards[0]["current_balance"] if cards else "0.00",
             "card_data": cards, "customer_custom_fields": customer_answers(n) if n % 2 == 0 else None}
        if cards:
            c.update(cardno=cards[0]["card_number"], card_issue_date=cards[0]["card_issue_date"],
                     card_expiry_date=cards[0]["card_expiry_date"])
        out.append(c)
    return out


def sync_data(outlet):
    return {
        "is_rounding_on": "on", "rounding_id": 2, "interval_number": "1", "rounding_tag": "nearest",
        "show_item_price_without_tax": "false", "allow_payment": "true", "pin": DEMO_PIN,
        "points_per_one_currency": "1", "service_charges": "disable", "check_pin_admin": "false",
        "check_pin_cashier": "false", "decimal_value": "2", "name": outlet["name"],
        "address": outlet["address"], "phno": outlet["phno"], "logo": "logo.png",
        "gst_no": "27ABCDE1234F1Z5", "currency": "₹", "cash_drawer": "on", "brand_name": "Tavikorn Demo",
        "type_of_business": outlet["type"], "reporting_emails": "owner@demo.tavikorn.com", "recipe_inventory": "0",
        "start_stock_deduct": "0", "recipt_footer_phone": outlet["phno"], "packaging_charge": "10",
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
        "reelo_enable": "false", "manual_discount_pin": DEMO_PIN, "manual_discount_pin_status": "enable",
        "cancel_order_pin": DEMO_PIN, "cancel_order_pin_status": "enable", "end_day_pin": DEMO_PIN,
        "end_day_pin_status": "disable", "printer_settings_pin": DEMO_PIN, "printer_settings_pin_status": "disable",
        "change_pay_mode_pin": DEMO_PIN, "change_pay_mode_pin_status": "disable", "duplicate_print_pin": DEMO_PIN,
        "duplicate_print_pin_status": "disable", "cancel_item_dinein_pin": DEMO_PIN,
        "cancel_item_dinein_pin_status": "disable", "cancel_previous_date_orders_status": "disable",
        "admin_access_from_order_screen_status": "enable", "razorpay_instore_cloud_enable": "disable",
        "razorpay_instore_cloud_payment_mode": "", "salesman_selection_setting": "enable",
        "canteen_module": "disable", "allow_other_pay_modes": "true", "advance_bank_deposite": "off",
        "pelmo_dinein_status": "enable" if outlet["tables_on_service"] else "disable", "dinein_order_update_after_print_status": "disable",
        "upload_photo_per_order_status": "disable", "is_data_updated": "yes",
        "customer_custom_fields": custom_fields(),
    }


def restaurant(outlet):
    # The outlet record of the sign-in replies and of get_outlet_details.
    o = outlet
    return {
        "id": o["id"], "name": o["name"], "address": o["address"], "phno": o["phno"], "country": "India",
        "email": o["email"], "logo": o["logo"], "rest_unique_id": o["rest_unique_id"], "gst_no": "27ABCDE1234F1Z5",
        "currency": "₹", "reporting_emails": "owner@demo.tavikorn.com", "packaging_charge": "10",
        "pack_charge_type": "perorder", "cash_drawer": "on", "recipe_inventory": "0", "start_stock_deduct": "0",
        "pin": DEMO_PIN, "check_foc": "true", "foc_amt": "500", "advance_order": "1", "adv_order_duration": "7",
        "allow_update_order": "enable", "allow_item_wise_discount": "enable", "item_master_on_app": "enable",
        "wallet_status": "disable", "wallet_credit": "0", "stock_expiry_module": "disable", "brand_user_id": "7",
        "brand_name": "Tavikorn Demo", "type_of_business": o["type"], "recipt_footer_phone": o["phno"],
        "is_customer_app_enabled": "no", "decimal_value": "2", "is_rounding_on": "on", "rounding_id": "2",
        "interval_number": "0.50", "rounding_tag": "nearest", "show_item_price_without_tax": "0",
        "check_pin_admin": "false", "check_pin_cashier": "false", "points_per_one_currency": "1",
        "service_charges": "disable", "urbanpiper_status": "off", "tip_calculation": "disable",
        "tip_calculation_preference": "percentage", "brand_stock_expiry_date_module": "disable",
        "wallet_setting": "disable", "wallet_name": "Wallet", "wallet_accessibility": "outlet", "outlet_type": "1",
        "po_request_to": None, "po_stock_approval": None, "add_item_stock_status": "disable",
        "item_stock_consumption_status": "disable", "item_stock_request_status": "disable",
        "add_recipe_stock_status": "disable", "item_wise_recipe_consumption_status": "disable",
        "recipe_stock_consumption_status": "disable", "raw_material_stock_request_status": "disable",
        "reconcile_item_stock_status": "disable", "reconcile_recipe_stock_status": "disable",
        "transfer_item_stock_status": "disable", "transfer_recipe_stock_status": "disable",
        "cancel_previous_date_orders_status": "disable", "food_court_id": None, "business_id": "1",
        "food_court_uniqueid": None, "report_restriction_pin_status": "disable", "report_restriction_pin": None,
    }


def staff(outlet):
    # The outlet's cashiers; the one with the kitchen display is its kitchen manager.
    return [{"user_id": i, "user_name": user, "kdk_show": kdk, "allow_payment": "true" if kdk == "no" else "false",
             "full_name": full, "allow_barcode_payment": "true" if kdk == "no" else "false", "role": "Cashier",
             "speciality": "" if kdk == "no" else "Kitchen", "role_id": "2" if kdk == "no" else "3",
             "color_code": color, "emp_code": code} for i, user, full, kdk, color, code in outlet["staff"]]


def brand_account():
    return {
        "id": 7, "uniqueid": "BRAND-7", "name": "Tavikorn Demo", "email": "owner@demo.tavikorn.com",
        "avatar_url": None, "approx_outlets": str(len(OUTLETS)), "phone_number": "9000000007", "city": "Pune",
        "country": "India", "country_code": "+91", "latitude": "18.5204", "longitude": "73.8567",
        "contact_person_name": "Demo Owner", "contact_person_number": "9000000007", "timezone_id": "Asia/Kolkata",
        "address": "12 Market Street, Pune", "via": "web", "platform_type": "web", "device_details": None,
        "status": "active", "created_at": "2026-01-05 10:00:00", "updated_at": "2026-12-01 09:00:00",
        "type_of_business": "3", "business_type_option_id": "1", "outlet_count": len(OUTLETS),
        "no_of_outlets": len(OUTLETS), "reseller_id": "0",
    }


def sign_in(role, outlet):
    # The admin and outlet sign-in reply: the brand admin gets no outlet, an outlet account its own.
    return {
        "success": 1, "role": role, "message": "Login successfully",
        "restaurant": restaurant(outlet) if outlet else None, "username": outlet["username"] if outlet else "demo",
        "outlet_count": 1 if outlet else len(OUTLETS), "kitchen_mngr_id": None, "brand_user_id": "7",
        "user_data": brand_account(), "waiters": staff(outlet) if outlet else [],
    }


def device_code_login(outlet):
    # The device code signs its cashier in; the cash day's two keys are the back-office's current state.
    cashier = staff(outlet)[0]
    return {
        "success": 1, "message": "Login successfully", "allow_payment": "true", "allow_barcode_payment": "true",
        "pin": DEMO_PIN, "member_id": str(cashier["user_id"]), "member_username": cashier["user_name"],
        "member_role_id": "2", "member_role_name": "Cashier", "kdk_show": "no", "admin_pin": None,
        "daily_balance_addded": "false", "balance_id": "0", "opening_bal": None, "op_time": None,
        "last_order_no": None, "check_foc": "true", "foc_amt": "500", "foc_order_amt": "0",
        "topic_data": {"category_name": "Tip of the day", "quote_text": "Greet every guest within a minute.",
                       "image_name": None},
        "restaurant": restaurant(outlet),
    }


def rest_list():
    return [{"id": str(o["id"]), "rest_unique_id": o["rest_unique_id"], "stock_expiry_module": "disable",
             "name": o["name"], "address": o["address"], "phno": o["phno"], "logo": o["logo"], "email": o["email"],
             "username": o["username"], "total_sales_amount": o["sales"]} for o in OUTLETS]


def outlet_replies(outlet):
    # The replies that differ from outlet to outlet.
    return {"restaurant_login": sign_in("outlet_admin", outlet), "get_outlet_details": restaurant(outlet),
            "sync_data": sync_data(outlet), "get_waiters": staff(outlet)}


def payment_mode(i, kind, rounding, charge, wallet):
    d = {"id": i, "type": kind, "is_rounding_on": rounding}
    if charge is not None:  # one mode comes without a charge, as the service sends it
        d["per_charge"] = charge
    d["fc_wallet_type"] = wallet
    return d


def unit(purchased, used, factor):
    # Each side is (id, name, display name).
    return {"purchased_unit_id": purchased[0], "purchased_unit_name": purchased[1],
            "purchased_unit_display_name": purchased[2], "used_unit_id": used[0], "used_unit_name": used[1],
            "used_unit_display_name": used[2], "used_unit": factor}


def offer(i, name, kind, percentage, amount, bill, items, offer_type, **extra):
    return dict({"id": i, "name": name, "discount_type": kind, "discount_percentage": percentage,
                 "discount_amt": amount, "bill_amt": bill, "item_id": items, "type": offer_type}, **extra)


def salesman(i, user, full):
    return {"user_id": i, "user_name": user, "full_name": full, "kdk_show": "no", "allow_payment": "false",
            "role": "Salesman", "speciality": "", "role_id": "5", "emp_code": f"S{i:03d}"}


def others():
    sections = [{"id": 1, "name": "Ground Floor"}, {"id": 2, "name": "Terrace"}, {"id": 3, "name": "Private Dining"}]
    tables = []
    for n in range(1, 19):
        section = 1 if n <= 10 else (2 if n <= 16 else 3)
        tables.append({"id": n, "index_ordering": n, "name": f"T{n}", "status": "active", "section_id": section,
                       "pin": None})
    return {
        "payment_mode": [
            payment_mode(1, "Cash", "on", "0", "no"), payment_mode(2, "Card", "off", "1.5", "no"),
            payment_mode(3, "UPI", "off", "0", "no"), payment_mode(4, "Wallet", "off", None, "yes"),
            payment_mode(5, "Credit", "off", "0", "")],
        "get_unit_list": [unit((1, "Kilogram", "kg"), (2, "Gram", "g"), "1000"),
                          unit((3, "Litre", "l"), (4, "Millilitre", "ml"), "1000"),
                          unit((5, "Piece", "pc"), (5, "Piece", "pc"), "1")],
        "get_item_comments": [{"id": n + 1, "comment": c, "sort_by": n + 1, "status": "active"} for n, c in
                              enumerate(["Less spicy", "Extra spicy", "No onion", "No garlic", "Jain",
                                         "Less oil", "Extra hot", "Pack separately"])],
        "get_bill_amt_offer_data": [
            offer(1, "10% off above 1000", "percentage", "10", "0", "1000", "", "Bill Amount",
                  max_amt_discount="250"),
            offer(2, "Flat 100 off above 1500", "amount", "0", "100", "1500", "", "Bill Amount"),
            offer(3, "Free dessert above 2000", "free_items", "0", "0", "2000", "111,113,118", "Bill Amount")],
        "get_loyalty_offer_data": [
            offer(11, "Loyalty 5% off", "percentage", "5", "0", "500", "", "loyalty",
                  minimum_loyalty_balance="200")],
        "get_alltables": tables,
        "get_all_section": sections,
        "get_category_groups": [
            {"id": 1, "name": "Food", "category_id": "1,2,3,4,5,6,7,8,9,10,11"},
            {"id": 2, "name": "Sweets", "category_id": "12,13"},
            {"id": 3, "name": "Drinks", "category_id": "14,15"}],
        "get_salesman": [salesman(31, "ravi", "Ravi Kumar"), salesman(32, "meena", "Meena Shah")],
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
    for outlet in OUTLETS:
        folder = a.out if outlet is CAFE else os.path.join(a.out, "outlets", outlet["rest_unique_id"])
        os.makedirs(folder, exist_ok=True)
        for name, value in outlet_replies(outlet).items():
            write(folder, name, value)
    write(a.out, "admin_app_login", sign_in("brand_admin", None))
    write(a.out, "device_code_login", device_code_login(CAFE))
    write(a.out, "rest_list", rest_list())
    write(a.out, "get_cuisine_by_restaurant", cuisines())
    for name, value in others().items():
        write(a.out, name, value)
    # Kept out of the served names: the customer endpoints answer from it through their handlers.
    os.makedirs(os.path.join(a.out, "customers"), exist_ok=True)
    write(a.out, "customers/customers", customers())


if __name__ == "__main__":
    main()
