#!/usr/bin/env python3
"""Writes the demo outlets' records, sign-in replies, master data (the replies of the sync
endpoints) and the orders the service holds into data/.

Run again after editing the outlets or the menu below; the generated files are committed, and
--check (a test) names every one that differs from what this script writes: edit here, not there. The cafe's
replies are the shared ones; the other outlets get their own under data/outlets/<rest_unique_id>/,
where the demo back-office looks first. With --dishes N the dish list is scaled to N dishes and
written to the given folder instead (for the benchmark).
"""
import argparse
import datetime
import json
import os
import sys
import struct
import tempfile
import zlib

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
               (22, "kitchen1", "Ravi Kumar", "yes", "#FF5722", "E022")],
     # Cashiers only the staff list names (not the outlet's sign-in reply); one has no full name.
     "listed_staff": [(23, "meera", "Meera Shah", "no", "#9C27B0", "E023"),
                      (24, "sam", None, "no", "#607D8B", "E024")],
     "cashier_pin": True,
     # Customer wallets and cards, the BharatPe QR and the NMI card terminal (pay modes 7 and 8),
     # and a manual-discount PIN of its own.
     "record": {"wallet_status": "enable", "wallet_setting": "enable", "wallet_credit": "enable"},
     # The cafe keeps its stock on the service: every stock screen, recipe inventory with deduction,
     # requests to a supplier or a location, purchase-order approval and batches with expiry dates.
     "stock": True,
     # Its online roads: customer-app orders and the ordering platforms (UrbanPiper), so the
     # order count is polled and the item master offers the online menu.
     "online": {"is_customer_app_enabled": "yes", "urbanpiper_status": "on"},
     "sync": {"cust_card_membership_enable": "true", "manual_discount_pin": "1122", "bharatpe_enable": "true",
              "bharatpe_dynamicqr_status": "true", "bharatpe_dynamicqr_payment_mode": "7",
              "bharatpe_edc_status": "false", "bharatpe_edc_payment_mode": "", "nmi_enable": "true",
              "nmi_payment_mode": "8"}},
    {"id": 5, "key": "kiosk", "name": "Tavikorn Demo Kiosk", "address": "Mall Road, Pune", "phno": "9000000005",
     "email": None, "logo": "", "rest_unique_id": "DEMO-KIOSK-5", "username": "kiosk1",
     "type": "1", "tables_on_service": False, "sales": "4120.00",
     "staff": [(41, "kiran", "Kiran Rao", "no", "#3F51B5", "E041")],
     # Reelo loyalty at checkout, without the outlet's own points before it; the canteen card
     # (customers cached with their cards) and the food court's wallet.
     "record": {"food_court_id": "31", "food_court_uniqueid": "DEMO-FC-31"},
     "sync": {"reelo_enable": "true", "loyalty_offer_exist": "false", "canteen_module": "enable"},
     "reelo_offer": True},
    {"id": 6, "key": "bistro", "name": "Tavikorn Demo Bistro", "address": "3 River Lane, Pune", "phno": "9000000006",
     "email": None, "logo": "", "rest_unique_id": "DEMO-BISTRO-6", "username": "bistro1",
     "type": "3", "tables_on_service": True, "sales": "2890.00",
     "staff": [(61, "neha", "Neha Joshi", "no", "#8BC34A", "E061"),
               (62, "kitchen6", "Sunil Deshmukh", "yes", "#FF9800", "E062")],
     # VOLM points at checkout and on the table bill, Bingage balance at payment, without the
     # outlet's own points before them (the kiosk keeps Reelo, which VOLM would come before).
     "sync": {"loyalty_offer_exist": "false", "bingage_enable": "true", "volm_enable": "true"},
     "bingage_volm_offers": True, "settlement_restriction": "on"},
    # An outlet that starts without a catalog until the demo data is asked for.
    {"id": 7, "key": "new", "name": "Tavikorn Demo New Outlet", "address": "Mall Road, Pune", "phno": "9000000007",
     "email": None, "logo": "", "rest_unique_id": "DEMO-NEW-7", "username": "new1",
     "type": "1", "tables_on_service": False, "sales": "0.00", "empty_catalog": True,
     "staff": [(71, "ravi", "Ravi Shah", "no", "#3F51B5", "E071")]},
    # A kiosk of another brand, signed in to by its own account only (not in the brand's list).
    {"id": 8, "key": "gravik", "name": "Gravik Demo Kiosk", "address": "Mall Road, Pune", "phno": "9000000008",
     "email": None, "logo": "", "rest_unique_id": "DEMO-GRAVIK-8", "username": "gravik1",
     "type": "1", "tables_on_service": False, "sales": "0.00", "other_brand": True,
     "staff": [(41, "kiran", "Kiran Rao", "no", "#3F51B5", "E041")],
     "record": {"brand_name": "Gravik", "brand_user_id": "gravi174", "advance_order": "1",
                "service_charges": "disable"},
     "sync": {"brand_name": "Gravik", "advance_order": "1", "service_charges": "disable"},
     "login": {"brand_user_id": "gravi174"}},
]
# The outlets of the demo brand, as its outlet list names them.
BRAND_OUTLETS = [o for o in OUTLETS if not o.get("other_brand")]
CAFE = OUTLETS[0]

COLORS = ["#E57373", "#64B5F6", "#81C784", "#FFB74D", "#BA68C8", "#4DB6AC", "#F06292", "#A1887F"]
TAX = [{"id": "1", "text": "CGST", "value": "2.5"}, {"id": "2", "text": "SGST", "value": "2.5"}]
# Dishes added after the menu, by category: the combo, the open-price and the open-name dish, the
# package, the cake priced and named at the counter and the dishes sold by weight.
EXTRA_DISHES = {"Burgers": 1, "Indian Mains": 3, "Starters": 1, "Desserts": 3}


def money(v):
    return f"{v:.2f}"


def barcode_of(i):
    # One short code, so a scan of "123" finds it with its leading zero.
    return "0123" if i == 2 else str(8900000000 + i)


def dish(i, cat_id, name, base):
    price = base
    without = round(price / 1.05, 2)
    tax = round(price - without, 2)
    d = {
        "dishid": i, "cusineid": str(cat_id), "dishname": name, "dishimage": "", "dishimage_url": "",
        "color_code": COLORS[i % len(COLORS)], "sold_by": "each", "barcode_no": barcode_of(i),
        "batch_no": "", "prodct_no": f"P{i:04d}", "hsn_no": "996331", "item_type": "normal", "type": "",
        "description": f"House-made {name.lower()}.", "price": money(price), "price_without_tax": money(without),
        "tax_amt": money(tax), "in_stock": "100", "low_stock": "10", "preflag": "false", "combo_flag": "false",
        "package_flag": "false", "offers": "", "discount_amount": "",
        # "1": the price includes the taxes.
        "tax_data": [dict(t, tax_amount="1") for t in TAX],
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
    # A variant group: exactly one size. Sizes are "Single", so each carries the whole price of
    # the dish in that size and the dish's own price is left out.
    with_options(d, cat, "Size", 1, 1, "Single", [("Regular", base), ("Medium", round(base * 1.4, -1)),
                                                     ("Large", round(base * 1.8, -1))])


def with_addons(d, cat, names):
    with_options(d, cat, "Add-ons", 3, 0, "Multi", names)


def with_crust(d, cat):
    # One crust must be picked: a priced one among them, so none is picked for the cashier.
    with_options(d, cat, "Crust", 1, 1, "Multi", [("Hand-tossed", 0), ("Thin Crust", 0), ("Cheese Burst", 60)])


def with_free_choice(d, cat, name, labels):
    # Free options: the first is picked for the cashier.
    with_options(d, cat, name, 1, 0, "Multi", [(label, 0) for label in labels])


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
                if cat == "Pizza":
                    with_crust(d, 3000 + i)
                if cat in ("Pizza", "Burgers", "Pasta"):
                    with_addons(d, 2000 + i, [("Extra Cheese", 40), ("Jalapenos", 25), ("Olives", 30),
                                               ("Mushrooms", 35)])
                if cat == "Indian Mains":
                    with_free_choice(d, 4000 + i, "Spice Level", ["Medium", "Mild", "Hot"])
                if cat in ("Beverages", "Mocktails"):
                    with_free_choice(d, 5000 + i, "Ice", ["Regular Ice", "Less Ice", "No Ice"])
                out.append(d)
    if count is None:
        ids = {d["dishname"]: d["dishid"] for d in out}
        # Stock kept on the terminal for the two dishes the low-stock report names: a long press on
        # their tiles shows it. The terminal lowers a counted dish's stock only for a composite item,
        # so that is their item type.
        for name, stock in (("Mutton Biryani", "4"), ("Tiramisu", "2")):
            tracked = next(d for d in out if d["dishname"] == name)
            tracked.update({"composite_item_track_stock": "true", "in_stock": stock,
                            "item_type": "composite_item"})
        # Buy-and-get offers: two burgers bring a free side by themselves; a club sandwich lets the
        # cashier pick its free dessert or drink.
        burger = next(d for d in out if d["dishname"] == "Classic Veg Burger")
        burger["offers"] = json.dumps({
            "id": "501", "name": "Two burgers, free fries", "type": "item_wise", "discount_type": "bogo",
            "paid_item_id": str(burger["dishid"]), "paid_item_min_qty": "2",
            "free_item_id": str(ids["Honey Chilli Potato"]), "free_item_qty": "1", "auto_selection": "true"})
        for d in out:
            if d["dishname"] in DISH_PICTURES:
                d["dishimage"] = os.path.basename(DISH_PICTURES[d["dishname"]])
                d["dishimage_url"] = DISH_PICTURES[d["dishname"]]
        club = next(d for d in out if d["dishname"] == "Club Sandwich")
        club["offers"] = json.dumps({
            "id": "502", "name": "Club sandwich with a treat", "type": "item_wise", "discount_type": "bogo",
            "paid_item_id": str(club["dishid"]), "paid_item_min_qty": "1",
            "free_item_id": f'{ids["Iced Tea"]},{ids["Gulab Jamun"]}', "free_item_qty": "1",
            "auto_selection": "false"})
        # The combo of the outlet: a burger, a side and a drink, named by the dishes it holds.
        combo = dish(i + 1, 6, "Burger Meal Combo", 299)
        combo["combo_flag"] = "true"
        combo["item_type"] = "combo"
        members = ("Classic Veg Burger", "Honey Chilli Potato", "Iced Tea")
        combo["combo_item"] = [{"item_id": ids[name], "item_name": name, "qty": "1"} for name in members]
        # Its stock is its members': a sale of the combo lowers each of them, as a sale of their own does.
        combo.update({"composite_item_track_stock": "true", "in_stock": "50"})
        for d in out:
            if d["dishname"] in members:
                d.update({"composite_item_track_stock": "true", "in_stock": "50", "item_type": "composite_item"})
        out.append(combo)
        # A dish priced at the counter and one the cashier may rename: both ask before they are added.
        market = dish(i + 2, 8, "Catch of the Day", 450)
        market["allow_open_price"] = "true"
        out.append(market)
        special = dish(i + 3, 2, "Chef's Special", 250)
        special["allow_open_dish_name"] = "true"
        out.append(special)
        # A package of dishes sold as one, listing what it holds.
        feast = dish(i + 4, 8, "Family Feast Package", 999)
        feast["package_flag"] = "true"
        feast["item_type"] = "package"
        feast["package_item"] = [{"item_id": ids[name], "item_name": name, "qty": qty}
                                 for name, qty in (("Butter Chicken", "1"), ("Dal Makhani", "1"),
                                                   ("Butter Naan", "4"), ("Gulab Jamun", "2"))]
        out.append(feast)
        # An order cake: the cashier types what it is called and what it costs.
        cake = dish(i + 5, 12, "Custom Cake", 600)
        cake["allow_open_price"] = "true"
        cake["allow_open_dish_name"] = "true"
        out.append(cake)
        # A sweet weighed on the counter scale, priced per kilogram and stocked in grams (2.5 kg
        # kept on the terminal); its product number is the one the scale prints on its labels.
        sweet = dish(i + 6, 12, "Kaju Katli (per kg)", 1200)
        sweet.update({"sold_by": "weight", "prodct_no": "40215", "purchased_unit_id": "1",
                      "purchased_unit_name": "KILOGRAM", "used_unit_id": "2", "used_unit_name": "GRAM",
                      "default_sale_value": "500", "composite_item_track_stock": "true", "in_stock": "2500"})
        out.append(sweet)
        # Weighed in grams only, priced per gram.
        saffron = dish(i + 7, 12, "Saffron Strands (per g)", 0.5)
        saffron.update({"sold_by": "weight", "purchased_unit_id": "2", "purchased_unit_name": "GRAM",
                        "used_unit_id": "2", "used_unit_name": "GRAM"})
        out.append(saffron)
        # Weighed, with the price per kilogram set at the counter each day.
        prawns = dish(i + 8, 8, "Fresh Prawns (per kg)", 900)
        prawns.update({"sold_by": "weight", "allow_open_price": "true", "purchased_unit_id": "1",
                       "purchased_unit_name": "KILOGRAM", "used_unit_id": "2", "used_unit_name": "GRAM"})
        out.append(prawns)
    return out


def cuisines():
    return [{"cuisine_id": c + 1, "cuisine_name": cat, "cuisine_image": "", "item_pricing": "1", "tax_id": "1,2",
             "item_count": len(names) + EXTRA_DISHES.get(cat, 0)} for c, (cat, names) in enumerate(MENU)]


def variations():
    # The outlet's variation groups as the item master lists them: one of each type it edits and
    # one of a type it does not know.
    def option(pid, name, price):
        return {"pref_id": str(pid), "pref_name": name, "pref_price": money(price), "status": "1"}
    return [
        {"id": "1", "category_name": "Size", "modifier_selection": "1", "min_selection": "1", "pref_type": "Single",
         "pref_category_data": [option(11, "Regular", 0), option(12, "Medium", 40), option(13, "Large", 80)]},
        {"id": "2", "category_name": "Add-ons", "modifier_selection": "3", "min_selection": "0", "pref_type": "Multi",
         "pref_category_data": [option(21, "Extra Cheese", 40), option(22, "Jalapenos", 25),
                                option(23, "Olives", 30), option(24, "Mushrooms", 35)]},
        {"id": "3", "category_name": "Serving note", "modifier_selection": "1", "pref_type": "Note",
         "pref_category_data": [option(31, "Gift wrap", 20)]},
    ]


def all_units():
    # The units the item form offers, by type: a used unit is chosen among the purchase unit's type.
    return [{"id": "1", "unit_name": "KILOGRAM", "unit_type": "weight"},
            {"id": "2", "unit_name": "GRAM", "unit_type": "weight"},
            {"id": "3", "unit_name": "Litre", "unit_type": "volume"},
            {"id": "4", "unit_name": "Millilitre", "unit_type": "volume"},
            {"id": "5", "unit_name": "Piece", "unit_type": "count"}]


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
            # Diya's card has run out: the card check still takes it, the service decides.
            "card_expiry_date": "2026-06-30" if n == 1 else f"2027-{1 + n % 12:02d}-{1 + n % 28:02d}",
            "current_balance": money(balance),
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


def cashier_pin(outlet):
    # Whether a cashier signs in with a PIN at that outlet.
    return "true" if outlet.get("cashier_pin") else "false"


STOCK_STATUSES = ["add_item_stock_status", "item_stock_consumption_status", "item_stock_request_status",
                  "add_recipe_stock_status", "item_wise_recipe_consumption_status", "recipe_stock_consumption_status",
                  "raw_material_stock_request_status", "reconcile_item_stock_status", "reconcile_recipe_stock_status",
                  "transfer_item_stock_status", "transfer_recipe_stock_status"]


def stock_switches(outlet, where):
    # The stock module as each reply carries it: off everywhere but at the outlet that keeps stock.
    on = outlet.get("stock", False)
    if where == "sync":
        return {"recipe_inventory": "true" if on else "0", "start_stock_deduct": "true" if on else "0"}
    switches = {k: "enable" if on else "disable" for k in STOCK_STATUSES}
    switches["po_stock_approval"] = "on" if on else None
    if where == "record":
        switches.update({"recipe_inventory": "true" if on else "0", "start_stock_deduct": "true" if on else "0",
                         "po_request_to": "both" if on else None, "stock_expiry_module": "on" if on else "disable",
                         "brand_stock_expiry_date_module": "on" if on else "disable"})
    return switches


def splashscreen(outlet):
    return dict({"success": 1, "message": "", "version_number": "1.0.0", "current_date": "2026-12-15",
                 "current_time": "10:00:00", "self_ordering": "0", "decimal_value": "2", "urbanpiper_status": "off",
                 "werafoods_status": "off", "werafood_merchant_id": None},
                **stock_switches(outlet, "splash"), cancel_previous_date_orders_status="disable",
                **{k: v for k, v in outlet.get("online", {}).items() if k == "urbanpiper_status"})


def sync_data(outlet):
    return dict({
        # Rule 1 (nearest, halves up) to the half: the terminal reads the rule by its number.
        "is_rounding_on": "on", "rounding_id": 2, "interval_number": "0.5", "rounding_tag": "1",
        "show_item_price_without_tax": "false", "allow_payment": "true", "pin": DEMO_PIN,
        "points_per_one_currency": "1", "service_charges": "enable", "check_pin_admin": "false",
        "check_pin_cashier": cashier_pin(outlet), "decimal_value": "2", "name": outlet["name"],
        "address": outlet["address"], "phno": outlet["phno"], "logo": "logo.png",
        "gst_no": "27ABCDE1234F1Z5", "currency": "₹", "cash_drawer": "on", "brand_name": "Tavikorn Demo",
        "type_of_business": outlet["type"], "reporting_emails": "owner@demo.tavikorn.com,accounts@demo.tavikorn.com", "recipe_inventory": "0",
        "start_stock_deduct": "0", "recipt_footer_phone": outlet["phno"], "packaging_charge": "10",
        "urbanpiper_status": "off", "foc_amt": "500", "check_foc": "true", "is_customer_app_enabled": "no",
        "advance_order": "true", "adv_order_duration": "7", "allow_update_order": "enable",
        "allow_item_wise_discount": "enable", "item_master_on_app": "enable",
        "kiosk_url": "https://kiosk.demo.tavikorn.com/cafe" if outlet is CAFE else "",
        "tip_calculation": "disable", "tip_calculation_preference": "", "cust_card_membership_enable": "no",
        "phonepe_enable": "false", "phonepe_mapped_pay_mode": "", "phonepe_upi_dynamic_qrcode": "",
        "paytm_enable": "false", "dynamicqr_status": "false", "dynamicqr_payment_mode": "",
        "edc_status": "false", "edc_payment_mode": "", "paymentrequest_status": "false",
        "paymentrequest_payment_mode": "",
        # As the outlet's day figures say: only the bistro closes its day blind.
        "settlement_restriction": outlet.get("settlement_restriction", "off"), "sms_setting": "disable",
        "payment_wise_charges": "enable", "category_tag": "enable", "bingage_enable": "false",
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
    }, **stock_switches(outlet, "sync"), **outlet.get("online", {}), **outlet.get("sync", {}))


def restaurant(outlet):
    # The outlet record of the sign-in replies and of get_outlet_details.
    o = outlet
    return dict({
        "id": o["id"], "name": o["name"], "address": o["address"], "phno": o["phno"], "country": "India",
        "email": o["email"], "logo": o["logo"], "rest_unique_id": o["rest_unique_id"], "gst_no": "27ABCDE1234F1Z5",
        "currency": "₹", "reporting_emails": "owner@demo.tavikorn.com,accounts@demo.tavikorn.com", "packaging_charge": "10",
        "pack_charge_type": "perorder", "cash_drawer": "on", "recipe_inventory": "0", "start_stock_deduct": "0",
        "pin": DEMO_PIN, "check_foc": "true", "foc_amt": "500", "advance_order": "true", "adv_order_duration": "7",
        "allow_update_order": "enable", "allow_item_wise_discount": "enable", "item_master_on_app": "enable",
        "wallet_status": "disable", "wallet_credit": "0", "stock_expiry_module": "disable", "brand_user_id": "7",
        "brand_name": "Tavikorn Demo", "type_of_business": o["type"], "recipt_footer_phone": o["phno"],
        "is_customer_app_enabled": "no", "decimal_value": "2", "is_rounding_on": "on", "rounding_id": "2",
        "interval_number": "0.50", "rounding_tag": "1", "show_item_price_without_tax": "0",
        "check_pin_admin": "false", "check_pin_cashier": cashier_pin(o), "points_per_one_currency": "1",
        "service_charges": "enable", "urbanpiper_status": "off", "tip_calculation": "disable",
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
    }, **stock_switches(o, "record"), **o.get("online", {}), **o.get("record", {}))


def staff(outlet, members="staff"):
    # The outlet's cashiers; the one with the kitchen display is its kitchen manager.
    return [{"user_id": i, "user_name": user, "kdk_show": kdk, "allow_payment": "true" if kdk == "no" else "false",
             "full_name": full, "allow_barcode_payment": "true" if kdk == "no" else "false", "role": "Cashier",
             "speciality": "" if kdk == "no" else "Kitchen", "role_id": "2" if kdk == "no" else "3",
             "color_code": color, "emp_code": code} for i, user, full, kdk, color, code in outlet.get(members, [])]


def brand_account():
    return {
        "id": 7, "uniqueid": "BRAND-7", "name": "Tavikorn Demo", "email": "owner@demo.tavikorn.com",
        "avatar_url": None, "approx_outlets": str(len(BRAND_OUTLETS)), "phone_number": "9000000007", "city": "Pune",
        "country": "India", "country_code": "+91", "latitude": "18.5204", "longitude": "73.8567",
        "contact_person_name": "Demo Owner", "contact_person_number": "9000000007", "timezone_id": "Asia/Kolkata",
        "address": "12 Market Street, Pune", "via": "web", "platform_type": "web", "device_details": None,
        "status": "active", "created_at": "2026-01-05 10:00:00", "updated_at": "2026-12-01 09:00:00",
        "type_of_business": "3", "business_type_option_id": "1", "outlet_count": len(BRAND_OUTLETS),
        "no_of_outlets": len(BRAND_OUTLETS), "reseller_id": "0",
    }


def sign_in(role, outlet):
    # The admin and outlet sign-in reply: the brand admin gets no outlet, an outlet account its own.
    return dict({
        "success": 1, "role": role, "message": "Login successfully",
        "restaurant": restaurant(outlet) if outlet else None, "username": outlet["username"] if outlet else "demo",
        "outlet_count": 1 if outlet else len(BRAND_OUTLETS), "kitchen_mngr_id": None, "brand_user_id": "7",
        "user_data": brand_account(), "waiters": staff(outlet) if outlet else [],
    }, **(outlet or {}).get("login", {}))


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


def device_code_login_kitchen(outlet):
    # The kitchen manager's device code: no cash day to open, straight to the kitchen choice.
    reply = device_code_login(outlet)
    manager = next(s for s in staff(outlet) if s["user_name"] == "kitchen1")
    reply.update({"member_id": str(manager["user_id"]), "member_username": manager["user_name"],
                  "member_role_id": "3", "member_role_name": "Kitchen Manager", "daily_balance_addded": "true",
                  "allow_payment": "false", "allow_barcode_payment": "false"})
    return reply


def rest_list():
    return [{"id": str(o["id"]), "rest_unique_id": o["rest_unique_id"], "stock_expiry_module": "disable",
             "name": o["name"], "address": o["address"], "phno": o["phno"], "logo": o["logo"], "email": o["email"],
             "username": o["username"], "total_sales_amount": o["sales"]} for o in BRAND_OUTLETS]


def outlet_replies(outlet):
    # The replies that differ from outlet to outlet.
    replies = {"restaurant_login": sign_in("outlet_admin", outlet), "get_outlet_details": restaurant(outlet),
               "sync_data": sync_data(outlet), "get_waiters": staff(outlet) + staff(outlet, "listed_staff"),
               "splashscreen_api": splashscreen(outlet)}
    if outlet.get("reelo_offer"):
        replies["get_loyalty_offer_data"] = [offer(21, "Reelo", "amount", "0", "0", "0", "", "reelo_offer")]
    if outlet.get("bingage_volm_offers"):
        replies["get_loyalty_offer_data"] = [offer(22, "Bingage", "amount", "0", "0", "0", "", "bingage_offer"),
                                             offer(23, "VOLM", "amount", "0", "0", "0", "", "volm_offer")]
    if outlet.get("empty_catalog"):
        replies.update({"get_all_dish_modifier_new": [], "get_category_groups": [], "get_cuisine_by_restaurant": []})
        # The item master offers demo data while the count says so.
        replies["get_count"] = {"success": 1, "data_added": "no"}
    return replies


# Bingage members by phone, as the look-up answers them: one with a balance, one whose balance is
# spent; a refused number; any other is no member (code 417). The demo accepts BINGAGE_OTP only.
BINGAGE_OTP = "4321"


def bingage_world():
    return {"otp": BINGAGE_OTP,
            "members": {"9810000001": {"memberId": "BG-501", "name": "Asha Rao", "contactNumber": "9810000001",
                                       "balance": 300},
                        "9810000002": {"memberId": "BG-502", "name": "Vikram Sen", "contactNumber": "9810000002",
                                       "balance": 0}},
            "refused": {"9810000009": "This outlet is not linked to Bingage"}}


# VOLM redeemable points by phone; any other number has no reward information.
def volm_members():
    return {"9810000001": 120, "9810000003": 0}


# Reelo members by phone, as the look-up answers them: one with points and three coupons (on the
# bill from 300, 100 % off one Tomato Basil Soup, and one above any usual bill), one with neither.
# The demo accepts the OTP REELO_OTP only.
REELO_OTP = "1234"


def reelo_coupon(code, name, minimum, on, kind, value, products=None, points=None):
    c = {"coupon_code": code, "coupon_name": name, "min_bill_amount_for_redemption": minimum,
         "extra_fields": [{"name": "Points Value", "value": points}] if points else [], "discount_on": on,
         "discount_type": kind, "discount_value": value}
    if products is not None:
        c["products"] = products
    return c


def reelo_members():
    return {
        "9810000001": {"success": 1, "message": "Customer found", "coupon_discount": "true",
                       "loyalty_points_discount": "true", "loyalty_points": 450, "total_redeemable_points": 150,
                       "min_bill_for_redemption": 200,
                       "coupons": [reelo_coupon("BILL50", "50 off the bill", 300, "bill", "fixed", 50, points=100),
                                   reelo_coupon("SOUPFREE", "Free Tomato Basil Soup", "", "item", "percentage",
                                                100, products=[{"_id": 1, "quantity": 1}]),
                                   reelo_coupon("BIG500", "500 off above 5000", 5000, "bill", "fixed", 500)]},
        "9810000002": {"success": 1, "message": "Customer found", "coupon_discount": "false",
                       "loyalty_points_discount": "false", "loyalty_points": 0, "total_redeemable_points": 0,
                       "coupons": []},
    }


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


def member(i, user, full, role, role_id, phone):
    # A staff account as the item master's member list shows it.
    return {"user_id": i, "user_name": user, "kdk_show": "no", "allow_payment": "true", "full_name": full,
            "allow_barcode_payment": "false", "role": role, "speciality": "", "role_id": role_id,
            "color_code": "#009688", "emp_code": f"M{i:03d}", "phone_no": phone}


def members():
    # Two cashiers (role "2"), a driver and a salesman.
    return [member(41, "asha", "Asha Patil", "2", "2", "9000000041"),
            member(42, "nikhil", "Nikhil Rao", "2", "2", "9000000042"),
            member(43, "suresh", "Suresh Driver", "Driver", "4", "9000000043"),
            salesman(31, "ravi", "Ravi Kumar")]


def dining_tables():
    # The outlets' 18 tables over three sections, as the sync lists them.
    tables = []
    for n in range(1, 19):
        section = 1 if n <= 10 else (2 if n <= 16 else 3)
        tables.append({"id": n, "index_ordering": n, "name": f"T{n}", "status": "active", "section_id": section,
                       "pin": None})
    return tables


def others():
    sections = [{"id": 1, "name": "Ground Floor"}, {"id": 2, "name": "Terrace"}, {"id": 3, "name": "Private Dining"}]
    tables = dining_tables()
    return {
        "payment_mode": [
            payment_mode(1, "Cash", "on", "0", "no"), payment_mode(2, "Card", "off", "1.5", "no"),
            payment_mode(3, "UPI", "off", "0", "no"), payment_mode(4, "Food court wallet", "off", None, "yes"),
            payment_mode(5, "Credit", "off", "0", ""), payment_mode(6, "foc", "off", "0", "no"),
            payment_mode(7, "BharatPe QR", "off", "0", "no"), payment_mode(8, "Card on NMI terminal", "off", "0", "no")],
        "get_unit_list": [unit((1, "KILOGRAM", "kg"), (2, "GRAM", "g"), "1000"),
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
        "get_waiters_and_drivers_list": members(),
        "get_cash_flow_category": [{"id": n + 1, "category_name": name, "status": status} for n, (name, status) in
                                   enumerate([("Milk and groceries", "active"), ("Staff tips", "active"),
                                              ("Repairs", "active"), ("Old supplier", "inactive")])],
        "low_stock_item_list": [{"dish_name": "Mutton Biryani", "in_stock": "4"},
                                {"dish_name": "Tiramisu", "in_stock": "2"}],
        "expiry_date_wise_item_stock_list": [
            {"item_name": "Fresh Cream", "added_stock": "10", "unit": "l", "mfg_date": "2026-12-10",
             "expiring_in_days": "2", "remaining_stock": "3", "exp_date": "2026-12-17"}],
    }


# The cafe's stock on the service: items by category (by piece, by weight in kg and g; Paneer kept
# in batches with expiry dates; Butter weighed and scanned; one barcode on two cans), recipe raw materials, suppliers,
# locations, the outlets stock goes to, and purchase orders pending, dispatched and closed. The
# demo back-office answers the inventory endpoints from it and keeps the changes of its writes.
def stock_item(i, name, sold_by, units, stock, barcode="", expiry="off"):
    (pid, pname), (uid, uname) = units
    return {"stock_item_id": str(i), "stock_item_name": name, "barcode_no": barcode, "prodct_no": "P%d" % i,
            "sold_by": sold_by, "stock_expiry_module": expiry, "purchased_unit_id": str(pid),
            "purchased_unit_name": pname, "used_unit_id": str(uid), "used_unit_name": uname,
            "actual_stock": stock, "expiry_days": "5" if expiry == "on" else "0", "in_stock": stock}


def raw_material(i, name, units, stock, price):
    (pid, pname), (uid, uname) = units
    return {"recipe_item_id": i, "recipe_item_name": name, "purchased_unit_id": pid, "purchased_unit_name": pname,
            "used_unit_id": uid, "used_unit_name": uname, "in_stock": stock, "actual_stock": stock,
            "price": price, "unit": pname, "product_no": "R%d" % i}


def stock_world():
    kg_g, pc, g_g, l_ml, kg_kg = ((1, "kg"), (2, "g")), ((5, "pc"), (5, "pc")), ((2, "g"), (2, "g")), \
        ((3, "l"), (4, "ml")), ((1, "kg"), (1, "kg"))
    categories = [
        {"cuisine_id": "1", "cuisine_name": "Dairy", "cuisine_image": "", "item_pricing": "1", "tax_id": "0",
         "inventory_item_data": [
             stock_item(101, "Butter", "weight", kg_g, "12.5", barcode="8901000000101"),
             stock_item(102, "Paneer", "weight", kg_g, "8", expiry="on"),
             stock_item(103, "Cheese Slices", "each", pc, "40", barcode="8901000000103"),
             stock_item(104, "Eggs", "each", pc, "120", barcode="8901000000104"),
             stock_item(105, "Ghee", "weight", ((1, "KILOGRAM"), (2, "GRAM")), "12.5")]},
        {"cuisine_id": "2", "cuisine_name": "Dry goods", "cuisine_image": "", "item_pricing": "1", "tax_id": "0",
         "inventory_item_data": [
             stock_item(201, "Basmati Rice", "weight", kg_g, "40"),
             stock_item(202, "Sugar", "weight", kg_g, "25"),
             stock_item(203, "Coffee Beans", "weight", g_g, "2500"),
             stock_item(204, "Tea Bags", "each", pc, "300"),
             stock_item(205, "Paper Cups", "each", pc, "500", barcode="8901000000205")]},
        {"cuisine_id": "3", "cuisine_name": "Beverages", "cuisine_image": "", "item_pricing": "1", "tax_id": "0",
         "inventory_item_data": [
             stock_item(301, "Mineral Water", "each", pc, "96", barcode="8901000000301"),
             stock_item(302, "Cola Can", "each", pc, "48", barcode="8901000000302"),
             stock_item(303, "Lemon Soda Can", "each", pc, "36", barcode="8901000000302")]},
    ]
    recipes = [raw_material(1, "Flour", kg_g, "20", "45"), raw_material(2, "Tomato Puree", kg_g, "6", "120"),
               raw_material(3, "Cooking Oil", l_ml, "15", "160"), raw_material(4, "Salt", kg_kg, "5", "20"),
               raw_material(5, "Onion", kg_g, "18", "30"), raw_material(6, "Garlic", g_g, "900", "0.4"),
               raw_material(7, "Burger Buns", pc, "60", "8")]
    suppliers = [{"supplier_id": "1", "supplier_name": "Fresh Farms Dairy", "supplier_phone": "9000000101",
                  "supplier_email": "orders@freshfarms.example", "address": "Hadapsar, Pune"},
                 {"supplier_id": "2", "supplier_name": "Pune Wholesale Traders", "supplier_phone": "9000000102",
                  "supplier_email": "sales@punewholesale.example", "address": "Market Yard, Pune"}]
    locations = [{"id": "11", "name": "Central Warehouse", "address": "Bhosari MIDC, Pune"},
                 {"id": "12", "name": "Kitchen Store", "address": "12 Market Street, Pune"}]
    outlets = [{"id": str(o["id"]), "rest_unique_id": o["rest_unique_id"], "stock_expiry_module": "disable",
                "name": o["name"], "address": o["address"], "phno": o["phno"], "logo": o["logo"],
                "email": o["email"], "username": o["username"], "total_sales_amount": o["sales"]}
               for o in OUTLETS if o["key"] in ("kiosk", "bistro")]
    batches = {"102": [{"id": "1", "batch_no": "PN-1201", "quantity": "5", "mfg_date": "2026-12-10",
                        "exp_date": "2026-12-20"},
                       {"id": "2", "batch_no": "PN-1212", "quantity": "3", "mfg_date": "2026-12-12",
                        "exp_date": "2026-12-22"}]}

    def line(i, item, unit, qty, price, dispatched=None):
        out = {"id": str(i), "item_id": str(item["stock_item_id"]), "item_name": item["stock_item_name"],
               "unit_id": item["purchased_unit_id"], "unit_name": item["purchased_unit_name"], "order_qty": qty,
               "price": price, "total": "%.2f" % (float(qty) * float(price)), "received_qty": "0"}
        if dispatched is not None:
            out.update({"main_qty": qty, "qty": dispatched})
        return out

    items = {i["stock_item_id"]: i for c in categories for i in c["inventory_item_data"]}

    def order(i, no, status, supplier, lines, show_accept):
        total = sum(float(x["total"]) for x in lines)
        return {"id": str(i), "purchase_order_no": no, "date_time": "2026-12-1%d 10:30:00" % (i % 5),
                "stock_type": "item", "po_type": "supplier", "supplier": supplier["supplier_name"],
                "send_to_outlet": "", "status": status, "received": "0", "received_items": "0",
                "total_items": str(len(lines)), "expected_on": "2026-12-18", "payment_status": "unpaid",
                "pending_amount": "%.2f" % total, "total_amount": "%.2f" % total, "show_accept_btn": show_accept,
                "send_to_outlet_id": "", "send_to_outlet_name": "", "send_to_outlet_phone": "",
                "supplier_id": supplier["supplier_id"], "supplier_name": supplier["supplier_name"],
                "supplier_phone": supplier["supplier_phone"], "order_date": "2026-12-1%d" % (i % 5),
                "purchase_order_status": status, "shipping_address": "12 Market Street, Pune", "notes": "",
                "payment_due_date": "2026-12-31", "purchase_details": lines}

    orders = [
        order(1, "PO-0001", "1", suppliers[0], [line(1, items["101"], "", "5", "480")], "no"),
        order(2, "PO-0002", "5", suppliers[1], [line(2, items["201"], "", "25", "90", dispatched="25"),
                                                line(3, items["202"], "", "10", "42", dispatched="8")], "yes"),
        order(3, "PO-0003", "3", suppliers[0], [line(4, items["104"], "", "60", "6")], "no"),
    ]
    dishes = [{"dishid": "1", "dishname": "Tomato Basil Soup", "barcode_no": "", "prodct_no": "", "sold_by": "each",
               "purchased_unit_id": "5", "purchased_unit_name": "pc", "used_unit_id": "5", "used_unit_name": "pc",
               "preflag": "false", "pre": [], "modifier_cat": []},
              {"dishid": "11", "dishname": "Paneer Tikka", "barcode_no": "", "prodct_no": "", "sold_by": "each",
               "purchased_unit_id": "5", "purchased_unit_name": "pc", "used_unit_id": "5", "used_unit_name": "pc",
               "preflag": "false", "pre": [], "modifier_cat": []}]
    # Recipe consumption is also booked for dishes of the menu with their modifiers, and for the
    # dishes sold by weight: Kaju Katli in kg or g, Saffron Strands in grams only.
    menu = {d["dishname"]: d for d in globals()["dishes"]()}
    for name in ("Margherita", "Paneer Butter Masala", "Kaju Katli (per kg)", "Saffron Strands (per g)"):
        d = menu[name]
        weighed = d.get("sold_by") == "weight"
        purchased = (str(d.get("purchased_unit_id")), d.get("purchased_unit_name")) if weighed else ("5", "pc")
        used = (str(d.get("used_unit_id")), "GRAM") if weighed else ("5", "pc")
        dishes.append({"dishid": str(d["dishid"]), "dishname": name, "barcode_no": d.get("barcode_no", ""),
                       "prodct_no": d.get("prodct_no", ""), "sold_by": d.get("sold_by", "each"),
                       "purchased_unit_id": purchased[0], "purchased_unit_name": purchased[1],
                       "used_unit_id": used[0], "used_unit_name": used[1], "preflag": d.get("preflag", "false"),
                       "pre": d.get("pre", []), "modifier_cat": d.get("modifier_cat", [])})
    # What the outlets stock goes to hold of the cafe's items and raw materials: a transfer raises it.
    outlet_stock = {"5": {"items": {"101": "2", "103": "10"}, "recipes": {"1": "3"}},
                    "6": {"items": {}, "recipes": {}}}
    return {"categories": categories, "recipes": recipes, "suppliers": suppliers, "locations": locations,
            "outlets": outlets, "batches": batches, "orders": orders, "dishes": dishes,
            "item_stock": item_stock(), "expiry": expiry_batches(), "outlet_stock": outlet_stock}


# The current stock of the menu's dishes by category, as the stock report lists it: the dishes
# whose stock is counted, with the figures the terminal keeps (Mutton Biryani 4 and Tiramisu 2,
# as the low-stock alert names them). Soups keep no count: the category comes with no dishes.
def item_stock():
    menu = globals()["dishes"]()
    out = []
    for c, (cat, _) in enumerate(MENU):
        counted = [{"dish_name": d["dishname"], "in_stock": d["in_stock"]} for d in menu
                   if d["cusineid"] == str(c + 1) and d.get("composite_item_track_stock") == "true"]
        if counted or cat == "Soups":
            out.append({"cuisine_name": cat, "dish_data": counted})
    return out


# Stock batches with their expiry dates, counted from the demo day, each under a category of the
# menu: the cream of the stock alert, Paneer's two batches, and some that last longer.
def expiry_batches():
    ids = {cat: c + 1 for c, (cat, _) in enumerate(MENU)}

    def batch(name, cat, added, remaining, unit, mfg, exp, days):
        return {"category_id": str(ids[cat]), "item_name": name, "added_stock": added, "unit": unit,
                "mfg_date": mfg, "expiring_in_days": days, "remaining_stock": remaining, "exp_date": exp}

    return [batch("Fresh Cream", "Desserts", "10", "3", "l", "2026-12-10", "2026-12-17", "2"),
            batch("Tiramisu", "Desserts", "12", "2", "pc", "2026-12-14", "2026-12-18", "3"),
            batch("Paneer", "Indian Mains", "5", "5", "kg", "2026-12-10", "2026-12-20", "5"),
            batch("Paneer", "Indian Mains", "3", "3", "kg", "2026-12-12", "2026-12-22", "7"),
            batch("Basmati Rice", "Rice and Biryani", "25", "25", "kg", "2026-11-30", "2027-01-29", "45"),
            batch("Coffee Beans", "Beverages", "3000", "2500", "g", "2026-11-01", "2027-05-14", "150"),
            batch("Mineral Water", "Beverages", "96", "96", "pc", "2026-12-01", "2027-12-15", "365")]


# Orders the service holds for the cafe, all on the demo day (the day the tests' clock starts on):
# today's counter orders, online and delivery orders, advance, FOC and kitchen orders, and the
# bistro's table orders run on the service.
DEMO_DAY = "2026-12-15"
STATUS_TEXT = {"1": "In Process", "2": "Paid", "3": "Completed", "4": "Cancelled", "5": "Dispatched",
               "6": "Pending", "7": "Ready"}
PAY_MODES = {"1": "Cash", "2": "Card", "3": "UPI", "4": "Food court wallet", "5": "Credit", "6": "foc", "0": "Split",
             "-2": "Partial Payment", "-6": "Wallet", "9": "Zomato"}
DRIVERS = [(71, "ramesh", "Ramesh Pawar", "#795548", "D071"), (72, "salim", "Salim Shaikh", "#607D8B", "D072")]
# Orders per page of the online order lists: the lists of the demo take two pages.
ORDER_PAGE = 4
INVOICE = "7/invoices/demo_invoice.pdf"


def stamp_ms(when):
    # "yyyy-MM-dd HH:mm:ss" in the outlet's time (UTC+05:30) as epoch milliseconds.
    t = datetime.datetime.strptime(when, "%Y-%m-%d %H:%M:%S").replace(
        tzinfo=datetime.timezone(datetime.timedelta(hours=5, minutes=30)))
    return str(int(t.timestamp() * 1000))


def order_line(line_id, d, qty, status, comment="", pref="", extra=None):
    # One line as the service sends it back; prices include the two taxes. `extra` may name the
    # chosen modifiers ("mods": name, amount, amount without tax), a weight in kg and a line status.
    extra = extra or {}
    mods = extra.get("mods", [])
    price = float(d["price"]) + sum(m[1] for m in mods)
    without = float(d["price_without_tax"]) + sum(m[2] for m in mods)
    weight = extra.get("weight")
    each = float(weight) * qty if weight else qty
    tax = (price - without) * each
    line = {"orderdetailid": line_id, "cusineid": d["cusineid"], "cusinenm": MENU[int(d["cusineid"]) - 1][0],
            "dishid": d["dishid"], "dishname": d["dishname"], "quantity": str(qty), "priceperdish": money(price),
            "price": money(price * each), "status": extra.get("status", status),
            "preflag": "true" if pref or mods else "false", "discount": "0", "comment": comment, "offer_id": "",
            "weight": weight or "", "unit_id": "1" if weight else "", "unit_name": "KILOGRAM" if weight else "",
            "sold_by": "weight" if weight else "each", "display_name": "kg" if weight else "", "pref": pref,
            "offers": "", "discount_amount": "0", "pre": [],
            "taxes_data": [{"tax_id": t["id"], "tax_name": t["text"], "tax_per": t["value"],
                            "tax_value": money(tax / 2)} for t in TAX],
            "combo_flag": "false", "price_per_dish_without_tax": money(without),
            "price_without_tax": money(without * each), "hsn_no": d["hsn_no"]}
    if mods:
        line["preferences_json"] = [{"id": str(n + 1), "name": m[0], "amount": money(m[1]), "amount_wt": money(m[2]),
                                     "quantity": "1"} for n, m in enumerate(mods)]
    return line


class Orders:
    """Builds the cafe's server orders from the menu and the brand's customers."""

    def __init__(self):
        self.dishes = {d["dishname"]: d for d in dishes()}
        # A dessert the cafe no longer sells: an old order still names it, and it is in no catalog.
        self.dishes["Mango Kulfi"] = dish(901, 12, "Mango Kulfi", 90.0)
        self.people = customers()
        self.next_line = 70001

    def lines(self, items, status):
        out = []
        for item in items:
            name, qty = item[0], item[1]
            out.append(order_line(self.next_line, self.dishes[name], qty, status, *item[2:]))
            self.next_line += 1
        return out

    def order(self, oid, when, kind, status, items, pay="1", customer=None, table=None, item_status="2", **extra):
        # One order in the form of the order detail endpoints.
        lines = self.lines(items, item_status)
        # A cancelled line is not billed.
        billed = [l for l in lines if l["status"] != "3"]
        sub = sum(float(l["price"]) for l in billed)
        delivery = 40.0 if kind == "delivery" else 0.0
        packaging = 10.0 if kind in ("delivery", "takeaway") else 0.0
        total = sub + delivery + packaging
        tax = sum(float(t["tax_value"]) for l in billed for t in l["taxes_data"])
        c = self.people[customer] if customer is not None else None
        cash = -(-total // 100) * 100 if pay == "1" else total
        o = {
            "order_details": lines, "order_id": oid, "order_no": f"CAFE-{oid}", "token": str(oid % 100),
            "display_token": str(oid % 100), "user_id": "21", "username": "asha", "order_type": kind,
            "table_id": str(table) if table else "", "table_name": f"T{table}" if table else "",
            "no_of_people": "2" if table else "0", "sitting": "", "order_time": when, "start_time": when,
            "order_timestamp": stamp_ms(when), "order_comment": "", "amount": money(sub), "total_amt": money(sub),
            "discount": "0", "grand_total": money(total), "rounding_json": "", "redeem_points": "",
            "service_charge": "0", "delivery_charge": money(delivery), "delivery_type": kind if kind in (
                "delivery", "takeaway") else "", "packaging_charge": money(packaging), "is_split": "no",
            "total_split": "0", "part_payment_flag": "no", "part_payment_amt": "", "offer_id": "", "offer_name": "",
            "pay_mode": pay, "payment_mode": PAY_MODES.get(pay, ""),
            "payment_status": "unpaid" if status in ("1", "6", "7") and kind == "delivery" else "paid",
            "status": status, "status_text": STATUS_TEXT[status],
            "cust_name": c["name"] if c else "", "cust_phone": c["phone_no"] if c else "",
            "cust_email": (c["email"] or "") if c else "", "cust_address": c["address"] if c else "",
            "cust_tax_id": (c["tax_id"] or "") if c else "", "note": "",
            "cash": money(cash) if pay == "1" else "0.00", "change_cash": money(cash - total) if pay == "1" else "0.00",
            "taxes_data": [{"tax_id": t["id"], "tax_name": t["text"], "tax_per": t["value"],
                            "tax_value": money(tax / 2)} for t in TAX],
            "split_data": [], "driver_name": "", "cust_points": c["points"] if c else "0", "txn_id": "", "tip": "",
            "customer_data": "", "card_number": "", "card_issue_date": "", "card_expiry_date": "",
            "rider_status": "", "is_advance_order": "no", "delivery_pickup_datetime": "", "extra_charges": "",
            "extra_json": "", "platform_type": "",
        }
        if c is not None:
            o["cust_id"] = c["id"]
        o.update(extra)
        return o


def list_row(o, **extra):
    # A row of today's orders, the pay-mode list and the FOC list.
    keys = ["order_id", "order_no", "display_token", "user_id", "start_time", "total_amt", "grand_total", "table_id",
            "table_name", "status", "status_text", "order_type", "cash", "change_cash", "username", "pay_mode",
            "payment_mode", "cust_name", "cust_phone", "cust_email", "cust_address", "cust_tax_id", "txn_id",
            "sitting"]
    return dict({k: o[k] for k in keys}, **extra)


def customer_row(o):
    # A row of a customer's order history.
    return {"order_id": o["order_id"], "order_no": o["order_no"], "token": o["token"], "order_time": o["order_time"],
            "order_timestamp": o["order_timestamp"], "grand_total": o["grand_total"], "status": o["status"],
            "username": o["username"], "name": o["cust_name"], "status_text": o["status_text"],
            "part_payment_flag": o["part_payment_flag"], "part_payment_amt": o["part_payment_amt"],
            "pay_mode": o["pay_mode"], "payment_mode": o["payment_mode"]}


def kitchen_row(o):
    # An order of the service's kitchen screen with its lines.
    keys = ["order_details", "order_id", "order_no", "token", "order_time", "username", "cust_name", "payment_mode",
            "table_name", "table_id", "order_type", "sitting", "order_timestamp", "status", "status_text"]
    return {k: o[k] for k in keys}


def keyed(orders):
    return {str(o["order_id"]): o for o in orders}


def order_replies():
    b = Orders()
    at = lambda hm: f"{DEMO_DAY} {hm}:00"
    # Today's counter orders, a part-paid one and a cancelled one among them.
    part_paid = json.dumps([{"payment_mode": "1", "payment_mode_text": "Cash", "amount": "200.00",
                             "paid_at": at("13:20")}], separators=(",", ":"))
    today = [
        b.order(9101, at("09:05"), "takeaway", "3", [("Masala Chai", 2), ("Bombay Masala Toast", 1)]),
        b.order(9102, at("10:40"), "dinein", "3", [("Paneer Butter Masala", 1), ("Butter Naan", 3)], pay="2",
                customer=0, table=3),
        b.order(9103, at("12:15"), "takeaway", "3", [("Veg Biryani", 2), ("Sweet Lassi", 2)], pay="3", customer=1),
        b.order(9104, at("13:20"), "dinein", "1", [("Chicken Biryani", 2), ("Gulab Jamun", 2)], pay="-2",
                customer=2, table=7, part_payment_flag="yes", part_payment_amt=part_paid, payment_status="unpaid"),
        b.order(9105, at("14:00"), "takeaway", "4", [("Cold Coffee", 1)]),
        b.order(9106, at("15:30"), "delivery", "3", [("Margherita", 1), ("Garlic Naan", 2)], customer=4,
                driver_id="72", driver_name="Salim Shaikh"),
    ]
    earlier = [b.order(9001, "2026-12-10 19:45:00", "dinein", "3", [("Dal Makhani", 1), ("Jeera Rice", 1)], pay="2",
                       customer=0, table=5)]
    # Online and delivery orders: current ones (new, ready, dispatched, from the customer app, pending)
    # and finished ones.
    online = [
        b.order(9201, at("16:05"), "delivery", "1", [("Farmhouse", 1), ("Virgin Mojito", 2)], customer=5,
                item_status="0"),
        b.order(9202, at("16:12"), "delivery", "7", [("Chicken Zinger", 2)], customer=6, item_status="4"),
        b.order(9203, at("16:20"), "delivery", "5", [("Veg Hakka Noodles", 1),
                                                     ("Chilli Chicken", 1)], customer=7, driver_id="71",
                driver_name="Ramesh Pawar", rider_status="picked", item_status="4"),
        b.order(9204, at("16:31"), "customer_app", "1", [("Cappuccino", 2), ("Chocolate Brownie", 1)], pay="3",
                customer=8, item_status="0"),
        b.order(9205, at("16:40"), "takeaway", "6", [("Club Sandwich", 1), ("Iced Tea", 1)], customer=9,
                item_status="0"),
        b.order(9206, at("11:10"), "delivery", "3", [("Butter Chicken", 1), ("Butter Naan", 2)], customer=10,
                driver_id="71", driver_name="Ramesh Pawar"),
        b.order(9207, at("11:50"), "delivery", "4", [("Pepperoni", 1)], customer=11),
    ]
    current = [o for o in online if o["status"] not in ("3", "4")]
    finished = [o for o in online if o["status"] in ("3", "4")]
    advance = [
        b.order(9301, at("17:00"), "delivery", "6", [("Cheesecake", 2), ("Tiramisu", 2)], customer=12,
                item_status="0", is_advance_order="yes", delivery_pickup_datetime="2026-12-16 19:30:00"),
        b.order(9302, at("17:15"), "takeaway", "6", [("Hyderabadi Dum Biryani", 4)], customer=13, item_status="0",
                is_advance_order="yes", delivery_pickup_datetime="2026-12-18 13:00:00"),
    ]
    foc = [
        b.order(9401, at("12:30"), "dinein", "3", [("Masala Chai", 4)], pay="", table=2),
        b.order(9402, at("15:00"), "takeaway", "3", [("Gulab Jamun", 2), ("Filter Coffee", 2)], pay=""),
    ]
    # The service's kitchen screen: orders still cooking, and orders served.
    cooking = [
        b.order(9501, at("16:45"), "dinein", "1", [("Paneer Tikka", 1), ("Veg Manchurian", 1, "Less spicy")],
                table=2, item_status="0"),
        b.order(9502, at("16:50"), "takeaway", "1", [("Margherita", 1, "", "Large, Extra Cheese"), ("Fresh Lime Soda", 2)],
                item_status="1"),
        b.order(9503, at("16:52"), "delivery", "1", [("Chicken 65", 1), ("Steamed Rice", 2)], customer=14,
                item_status="0"),
    ]
    # A weighed line and a line with two chosen modifiers, as the kitchen cards show them.
    rice = cooking[2]["order_details"][1]
    rice.update({"quantity": "1", "weight": "0.5", "unit_id": "1", "unit_name": "KG", "sold_by": "weight"})
    pizza = cooking[1]["order_details"][0]
    pizza.update({"preflag": "true", "pref": "", "preferences_json": [
        {"id": "1", "name": "Large", "amount": "0.00", "amount_wt": "0.00", "quantity": "1"},
        {"id": "2", "name": "Extra Cheese", "amount": "40.00", "amount_wt": "38.10", "quantity": "2"}]})
    served = [
        b.order(9504, at("15:40"), "dinein", "3", [("Tomato Basil Soup", 2), ("Garlic Naan", 2)], table=4),
        b.order(9505, at("16:00"), "takeaway", "3", [("Aloo Tikki Burger", 2)]),
    ]
    # The bistro's tables run on the service: the detail of each running table order.
    bistro = []
    bistro_orders = []
    for oid, items, tip in ((9601, [("Caesar Salad", 1), ("Penne Arrabbiata", 2)], ""),
                            (9602, [("Sizzling Brownie", 1), ("Cafe Latte", 2)], "50.00")):
        o = b.order(oid, at("19:00"), "dinein", "1", items, item_status="1")
        bistro_orders.append(o)
        bistro.append({"order_id": oid, "order_detail": o["order_details"], "discount": "", "offer_id": "",
                       "offer_name": "", "bill_amt_discount": "0", "service_charge": "0",
                       "order_timestamp": o["order_timestamp"], "tip": tip})
    # The floor the service keeps for the bistro: every table with the PIN its guests order with, and
    # the two running table orders. Guests added an item to 9601 from their app: it waits, and the
    # order has no token until it is accepted. 9602's table has no PIN.
    floor_orders = []
    for o, table in zip(bistro_orders, (2, 5)):
        row = {"order_id": o["order_id"], "order_no": o["order_no"], "token": o["token"], "table_id": table,
               "user_id": 61, "username": "Neha Joshi", "start_time": o["start_time"], "no_of_people": "2",
               "total_dish": len(o["order_details"]), "amount": o["amount"]}
        if table == 2:
            row.update(token=None, pendingCount=1)
        else:
            row["pin"] = None
        floor_orders.append(row)
    floor = {"tables": [{"id": t["id"], "index_ordering": t["index_ordering"], "name": t["name"],
                         "section_id": t["section_id"], "pin": str(1000 + t["id"] * 7919 % 9000)}
                        for t in dining_tables()],
             "orders": floor_orders}
    # Today's orders of every other kind, made after the others so that their line ids stay as they
    # were: a sitting with chosen modifiers and a bill discount, a platform order, an appointment,
    # an order paid in two parts with a cancelled line, a split bill, a wallet order with a weighed
    # line and a free-of-charge one.
    paid_twice = json.dumps([{"payment_mode": "1", "payment_mode_text": "Cash", "amount": "300.00",
                              "paid_at": at("14:30")},
                             {"payment_mode": "2", "payment_mode_text": "Card", "amount": "200.00",
                              "paid_at": at("15:05")}], separators=(",", ":"))
    pizza = ("Margherita", 1, "", "Large, Extra Cheese",
             {"mods": [("Large", 100.0, 95.24), ("Extra Cheese", 40.0, 38.1)]})
    today += [
        b.order(9107, at("12:45"), "dinein", "3", [pizza, ("Caesar Salad", 1), ("Virgin Mojito", 2)], pay="3",
                sitting="421-2", discount=json.dumps({"discount_amount": "50.00", "discount_per": "10"}),
                offer_id="1", offer_name="10% off above 1000"),
        b.order(9108, at("13:50"), "urban_piper", "3", [("Chicken Zinger", 2), ("Cold Coffee", 1)], pay="9",
                channel_order_id="ZMT-58213", platform_type="zomato"),
        b.order(9109, at("17:00"), "appointment", "2", [("Custom Cake", 1)], pay="3", customer=1,
                appointment_start_time=at("17:00"), appointment_end_time=at("17:45")),
        b.order(9110, at("14:30"), "dinein", "1", [("Butter Chicken", 2), ("Butter Naan", 4),
                                                  ("Gulab Jamun", 2, "", "", {"status": "3"})], pay="-2", table=6,
                part_payment_flag="yes", part_payment_amt=paid_twice, payment_status="unpaid"),
        b.order(9111, at("15:10"), "takeaway", "3", [("Paneer Tikka", 2), ("Sweet Lassi", 2)], pay="0",
                is_split="yes", total_split="2"),
        b.order(9112, at("16:15"), "takeaway", "3", [("Kaju Katli (per kg)", 1, "", "", {"weight": "0.500"}),
                                                    ("Masala Chai", 2)], pay="-6", customer=2),
        b.order(9113, at("11:30"), "dinein", "3", [("Filter Coffee", 2), ("Grilled Veg Sandwich", 2)], pay="6",
                table=2),
    ]
    split = next(o for o in today if o["order_id"] == 9111)
    half = round(float(split["grand_total"]) / 2, 2)
    split["split_data"] = [
        {"payment_mode": "1", "payment_mode_text": "Cash", "split_amount": money(half), "cust_name": "",
         "cust_phone": ""},
        {"payment_mode": "2", "payment_mode_text": "Card", "split_amount": money(float(split["grand_total"]) - half),
         "cust_name": "", "cust_phone": ""}]
    # The platform's own tax lines carry no id.
    platform = next(o for o in today if o["order_id"] == 9108)
    platform["taxes_data"] = [{"tax_name": "GST", "tax_per": "5",
                               "tax_value": money(sum(float(t["tax_value"]) for t in platform["taxes_data"]))}]
    with_discount = next(o for o in today if o["order_id"] == 9107)
    with_discount["grand_total"] = money(float(with_discount["grand_total"]) - 50)
    # The days and months before, for the order list's periods.
    earlier += [b.order(9002, "2026-12-14 20:10:00", "takeaway", "3", [("Veg Hakka Noodles", 2)]),
                b.order(9003, "2026-11-20 13:00:00", "dinein", "3", [("Chicken Biryani", 3), ("Sweet Lassi", 3),
                                                                    ("Mango Kulfi", 2)], pay="2", table=4)]
    # Every other cell of the status buttons' workflow: the customer app pending and ready (with and
    # without an address), a kiosk, both ordering platforms, a paid delivery collected at the counter,
    # and a dispatched one paid in two parts that still owes the rest. Made last, so that the line ids
    # of the others stay as they were.
    two_parts = json.dumps([{"payment_mode": "1", "payment_mode_text": "Cash", "amount": "200.00",
                             "paid_at": at("16:50")},
                            {"payment_mode": "3", "payment_mode_text": "UPI", "amount": "100.00",
                             "paid_at": at("16:55")}], separators=(",", ":"))
    cells = [
        b.order(9208, at("16:44"), "customer_app", "6", [("Veg Hakka Noodles", 2), ("Filter Coffee", 2)], pay="3",
                customer=15, item_status="0", platform_type="android"),
        b.order(9209, at("16:46"), "customer_app", "7", [("Paneer Tikka", 1), ("Butter Naan", 2)], pay="3",
                customer=16, item_status="4", platform_type="ios"),
        b.order(9210, at("16:48"), "customer_app", "7", [("Veg Biryani", 1)], pay="3", item_status="4",
                platform_type="android"),
        b.order(9211, at("16:49"), "customer_app", "6", [("Cold Coffee", 2), ("Club Sandwich", 1)], pay="2",
                item_status="0", platform_type="kiosk_1"),
        b.order(9212, at("16:52"), "urban_piper", "1", [("Chicken Zinger", 1), ("Iced Tea", 1)], pay="9",
                item_status="0", channel_order_id="ZMT-58311", platform_type="zomato", payment_mode="Zomato"),
        b.order(9213, at("16:54"), "werafood", "6", [("Margherita", 1), ("Garlic Naan", 1)], pay="9",
                item_status="0", channel_order_id="SWG-77120", platform_type="swiggy", payment_mode="swiggy"),
        b.order(9214, at("16:56"), "delivery", "1", [("Chilli Chicken", 1), ("Steamed Rice", 1)], customer=17,
                item_status="0", delivery_type="takeaway", payment_status="paid"),
        b.order(9215, at("16:58"), "delivery", "5", [("Butter Chicken", 1), ("Jeera Rice", 1)], pay="-2",
                customer=18, item_status="4", driver_id="72", driver_name="Salim Shaikh", rider_status="picked",
                part_payment_flag="yes", part_payment_amt=two_parts, payment_status="unpaid"),
    ]
    # What the order detail shows beyond those: a Zomato order ready for its rider (no OTP sent: the
    # phone's last digits stand in), an appointment, a delivered order paid split and an app order
    # part-paid once.
    paid_once = json.dumps([{"payment_mode": "1", "payment_mode_text": "Cash", "amount": "100.00",
                             "paid_at": at("17:02")}], separators=(",", ":"))
    riders = json.dumps([{"status": "assigned", "phone": "9811100022", "name": "Vikram"},
                         {"status": "arrived", "phone": "9811100022", "name": "Vikram"}], separators=(",", ":"))
    details = [
        b.order(9216, at("17:00"), "urban_piper", "7", [("Chicken Zinger", 1), ("Cold Coffee", 1)], pay="9",
                customer=19, item_status="4", channel_order_id="ZMT-58402", platform_type="zomato",
                payment_mode="Zomato", extra_json=json.dumps({"instructions": "No cutlery"}), rider_status=riders),
        b.order(9217, at("17:05"), "appointment", "1", [("Custom Cake", 1)], pay="3", customer=1, item_status="0",
                appointment_start_time=at("18:00"), appointment_end_time=at("18:45")),
        b.order(9218, at("12:20"), "delivery", "3", [("Veg Biryani", 2)], pay="0", customer=3, is_split="yes",
                total_split="2", driver_id="71", driver_name="Ramesh Pawar"),
        b.order(9219, at("17:02"), "customer_app", "1", [("Cappuccino", 1), ("Club Sandwich", 1)], pay="-2",
                customer=20, item_status="0", platform_type="android", delivery_type="delivery",
                part_payment_flag="yes", part_payment_amt=paid_once, payment_status="unpaid"),
    ]
    split_delivery = details[2]
    first_half = round(float(split_delivery["grand_total"]) / 2, 2)
    split_delivery["split_data"] = [
        {"payment_mode": "1", "payment_mode_text": "Cash", "split_amount": money(first_half), "cust_name": "",
         "cust_phone": ""},
        {"payment_mode": "2", "payment_mode_text": "Card",
         "split_amount": money(float(split_delivery["grand_total"]) - first_half), "cust_name": "", "cust_phone": ""}]
    cells += details
    # A platform order still waiting for the outlet: its card offers the preparation minutes. Made
    # after the others, so that their line ids stay as they were.
    cells.append(b.order(9220, at("17:08"), "urban_piper", "6", [("Veg Hakka Noodles", 1), ("Sweet Lassi", 1)],
                         pay="9", item_status="0", channel_order_id="ZMT-58477", platform_type="zomato",
                         payment_mode="Zomato"))
    online.extend(cells)
    current.extend(o for o in cells if o["status"] not in ("3", "4"))
    finished.extend(o for o in details if o["status"] in ("3", "4"))
    by_customer = {}
    for o in earlier + today:
        if "cust_id" in o:
            by_customer.setdefault(str(o["cust_id"]), []).append(customer_row(o))
    done = {"success": 1, "message": "Updated successfully"}
    return {
        # Replies chosen by a request field (see the demo back-office's order handlers).
        "get_orders_list_new": {"0": current, "3": finished, "": online},
        "customer_order_history": by_customer,
        "get_order_details": keyed(earlier + today),
        "get_delivery_order_details": keyed(online + advance),
        "foc_order_details": keyed(foc),
        "dizurezi_get_order_by_orderid": keyed(bistro),
        # Kept out of the served names: the table endpoints answer from it through their handlers.
        "dinein/tables": floor,
        # Replies as they stand.
        "get_advance_order_list": advance,
        # Every order with the day the demo calls today: the order lists pick by period or day,
        # and by pay mode (see the demo back-office's ordersOfPeriod).
        "get_all_orders": {"today": DEMO_DAY, "orders": [list_row(o) for o in earlier + today]},
        "foc_order_list": [list_row(o, foc_order_status="approved") for o in foc],
        "get_not_served_orders": [kitchen_row(o) for o in cooking],
        "order_history": [kitchen_row(o) for o in served],
        # Answered by a handler: the entries while the range asked holds the day they were cancelled.
        "cancelled_kot_list": {"day": DEMO_DAY, "entries": [
            {"quantity": "1", "dish_name": "Cold Coffee", "order_no": "CAFE-9105"},
            {"quantity": "2", "dish_name": "Veg Spring Roll", "order_no": "CAFE-9102"},
            {"quantity": "1", "dish_name": "Rasmalai", "order_no": "CAFE-9104"}]},
        "get_driver_list": [{"user_id": i, "user_name": user, "kdk_show": "no", "allow_payment": "false",
                             "full_name": full, "allow_barcode_payment": "false", "role": "Driver",
                             "speciality": "", "role_id": "4", "color_code": color, "emp_code": code}
                            for i, user, full, color, code in DRIVERS],
        "get_rest_pref": [{"id": t["id"], "text": t["text"], "value": t["value"], "tax_amount": "1"} for t in TAX],
        "generate_invoice_pdf_using_order_id": {"success": 1, "message": "Invoice generated", "file_url": INVOICE},
        "send_order_email_to_customer": {"success": 1, "message": "Email sent"},
        "delivery_update_status": done,
        "outlet_online_order_update_status": done,
        "werafoods_update_online_order_status": done,
        "update_delivery_pickup_datetime": done,
        "rider_mask_check": {"success": 1, "message": "Mask check saved"},
        "rider_body_temperature": {"success": 1, "message": "Temperature saved"},
        "update_order": done,
        "update_order_customer": done,
        "part_payment_update": done,
        "serve_order": {"success": 1, "message": "Served"},
        "dizurezi_update_discount": done,
        "dizurezi_update_order": {"status": 200, "message": "Order updated successfully"},
        # These endpoints answer 0 when they are done.
        "cancel_order": {"success": 0, "message": "Order cancelled successfully"},
        "dizurezi_finish_order": {"success": 0, "message": "Order finished successfully"},
        "dizurezi_cancel_order": {"success": 0, "message": "Order cancelled successfully"},
        "dizurezi_cancel_dish": {"success": 0, "message": "Item cancelled successfully"},
    }


# Dish pictures served from the uploads folder; the dish records name them by their path there and the
# demo back-office makes that an address on the host the terminal reached it at. One sits several
# folders deep: the terminal names its file after the last segment.
DISH_PICTURES = {
    "Tomato Basil Soup": "7/dishes/tomato-basil-soup.png",
    "Sweet Corn Soup": "7/dishes/2026/12/sweet-corn-soup.png",
    "Paneer Tikka": "7/dishes/paneer-tikka.png",
    "Crispy Corn": "7/dishes/crispy-corn.png",
    "Greek Salad": "7/dishes/greek-salad.png",
    "Classic Veg Burger": "7/dishes/classic-veg-burger.png",
}


def dish_picture_png(colour, size=96):
    # A plate on the dish's colour: a plain RGB PNG, made here so no picture file is edited by hand.
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    rows = []
    centre, radius = (size - 1) / 2, size * 0.36
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            inside = (x - centre) ** 2 + (y - centre) ** 2 <= radius ** 2
            row += bytes((250, 250, 245)) if inside else bytes((r, g, b))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def invoice_pdf():
    # A one-page PDF for the invoice link, written object by object so its offsets table is right.
    text = "BT /F1 18 Tf 72 760 Td (Tavikorn Demo Cafe) Tj 0 -28 Td /F1 12 Tf (Invoice - demo order) Tj ET"
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
               "/Resources << /Font << /F1 5 0 R >> >> >>",
               f"<< /Length {len(text)} >>\nstream\n{text}\nendstream",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    out = "%PDF-1.4\n"
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{n} 0 obj\n{body}\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n"
    out += "".join(f"{o:010d} 00000 n \n" for o in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n"
    return out.encode("latin-1")


def online_menu():
    # What the outlet offers on the ordering platforms and at which online prices: a dozen of the
    # menu's categories with their items, variations in four groups, three platforms. Every
    # switch and price change is taken but one per family, which names why it is refused.
    by_cat = {}
    for d in dishes():
        by_cat.setdefault(d["cusineid"], []).append(d)
    categories = []
    for c, (cat, _) in enumerate(MENU[:12]):
        items = []
        for k, d in enumerate(by_cat.get(str(c + 1), [])):
            item = {"item_id": d["dishid"], "item_name": d["dishname"],
                    "urban_piper_status": "disable" if k % 4 == 3 else "enable"}
            # Some items have no online price yet: none is shown and the dialog opens empty.
            if k % 5 != 4:
                item["online_price"] = money(float(d["price"]) + 10)
            elif k % 2:
                item["online_price"] = None
            items.append(item)
        categories.append({"category_name": cat, "category_item": items})
    groups = [("Size", ["Regular", "Medium", "Large"]), ("Crust", ["Thin Crust", "Cheese Burst", "Pan"]),
              ("Spice Level", ["Mild", "Medium", "Hot"]), ("Ice", ["Regular Ice", "Less Ice", "No Ice"])]
    variations = []
    for g, (group, names) in enumerate(groups):
        for k, name in enumerate(names):
            v = {"preid": 501 + 10 * g + k, "prenm": name, "cat_name": group,
                 "status": "inactive" if (g + k) % 5 == 4 else "active"}
            v["preprice"] = money(20 * k + 10 * g) if k else None
            variations.append(v)
    platforms = [{"id": 3, "kitchen": "swiggy", "status": "enable"},
                 {"id": 5, "kitchen": "zomato", "status": "disable"},
                 {"id": 7, "kitchen": "magicpin", "status": "enable"}]
    locked = categories[0]["category_item"][0]

    def change(message, refused_key=None, refused=None):
        # "accepted" answers every request but the one named under "refused".
        reply = {"accepted": {"success": 1, "message": message}, "refused": {}}
        if refused_key is not None:
            reply["refused"][str(refused_key)] = {"success": 0, "message": refused}
        return reply

    item_locked = f"{locked['item_name']} is locked by the platform: change it on the platform's portal"
    out = {
        "get_online_category_wise_items_status": categories,
        "get_online_variation_list": variations,
        "get_rest_status": platforms,
        "werafoods_get_rest_status": platforms,
        "update_rest_status": change("Platform status updated", "magicpin", "magicpin cannot be switched from here"),
        # The aggregator refuses turning every platform off: the empty active list.
        "werafoods_update_rest_status": change("Platform status updated", "", "At least one platform must stay on"),
        "update_online_items_status": change("Item status updated", locked["item_id"], item_locked),
        "werafoods_update_online_items_status": change("Item status updated", locked["item_id"], item_locked),
        "update_online_variation_status": change("Variation status updated"),
        "werafoods_update_online_variation_status": change("Variation status updated"),
        "update_online_items_price": change("Online price updated"),
        "werafoods_update_online_items_price": change("Online price updated"),
        "update_online_variation_price": change("Online price updated"),
    }
    return out


def write(folder, name, value):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1 if name == "get_all_dish_modifier_new" else 2)
        f.write("\n")


def check(data):
    # Generates into a scratch folder and names each generated file the committed data holds
    # otherwise, so the data cannot drift from its generator.
    with tempfile.TemporaryDirectory() as scratch:
        generate(scratch, None)
        drifted = []
        for root, _, files in os.walk(scratch):
            for name in files:
                made = os.path.join(root, name)
                rel = os.path.relpath(made, scratch)
                kept = os.path.join(data, rel)
                mode = "r" if name.endswith(".json") else "rb"
                if not os.path.exists(kept):
                    drifted.append(rel + ": not committed")
                    continue
                with open(made, mode) as f1, open(kept, mode) as f2:
                    same = json.load(f1) == json.load(f2) if mode == "r" else f1.read() == f2.read()
                if not same:
                    drifted.append(rel)
    for rel in drifted:
        print("gen_catalog.py: " + rel + " differs from what the generator writes")
    return 1 if drifted else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dishes", type=int)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "data"))
    ap.add_argument("--check", action="store_true", help="compare the committed data with the generator's")
    a = ap.parse_args()
    if a.check:
        sys.exit(check(a.out))
    generate(a.out, a.dishes)


def generate(out, count):
    a = argparse.Namespace(out=out, dishes=count)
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
    write(a.out, "device_code_login_kitchen", device_code_login_kitchen(CAFE))
    write(a.out, "rest_list", rest_list())
    write(a.out, "get_cuisine_by_restaurant", cuisines())
    write(a.out, "get_all_variations", variations())
    write(a.out, "get_all_units", all_units())
    for name, value in others().items():
        write(a.out, name, value)
    for name, value in online_menu().items():
        write(a.out, name, value)
    # Kept out of the served names: the customer endpoints answer from it through their handlers.
    os.makedirs(os.path.join(a.out, "customers"), exist_ok=True)
    write(a.out, "customers/customers", customers())
    os.makedirs(os.path.join(a.out, "inventory"), exist_ok=True)
    write(a.out, "inventory/stock", stock_world())
    os.makedirs(os.path.join(a.out, "reelo"), exist_ok=True)
    write(a.out, "reelo/members", {"otp": REELO_OTP, "members": reelo_members()})
    write(a.out, "reelo_authenticate_redemption_send_otp", {"status_code": 200, "message": "OTP sent"})
    write(a.out, "reelo_revert_points_delete_bill", {"success": 1, "message": "Bill reverted"})
    os.makedirs(os.path.join(a.out, "bingage"), exist_ok=True)
    write(a.out, "bingage/members", bingage_world())
    write(a.out, "bingage_init_transaction", {"transactionId": "BT-1001", "transactionIdOtp": "BTO-1001"})
    write(a.out, "bingage_user_add_balance", {"message": "OTP sent again"})
    write(a.out, "bingage_transaction_billing", {"billingId": "BB-1001", "status": "billed"})
    os.makedirs(os.path.join(a.out, "volm"), exist_ok=True)
    write(a.out, "volm/members", volm_members())
    os.makedirs(os.path.join(a.out, "dinein"), exist_ok=True)
    for name, value in order_replies().items():
        write(a.out, name, value)
    os.makedirs(os.path.join(a.out, "uploads", os.path.dirname(INVOICE)), exist_ok=True)
    with open(os.path.join(a.out, "uploads", INVOICE), "wb") as f:
        f.write(invoice_pdf())
    colours = {d["dishname"]: d["color_code"] for d in dishes()}
    for name, path in DISH_PICTURES.items():
        os.makedirs(os.path.join(a.out, "uploads", os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(a.out, "uploads", path), "wb") as f:
            f.write(dish_picture_png(colours[name]))


if __name__ == "__main__":
    main()
