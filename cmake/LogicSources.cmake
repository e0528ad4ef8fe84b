# The logic of the terminal: what builds without widgets. It is compiled without QtWidgets on the
# include path and without the precompiled header, so a widget include or a missing include in
# a logic class fails the build at once. Whole folders, then the logic classes of the other areas
# by their path under src/ (without extension; the header goes with the source). A new logic
# class joins this list when it lands; screens, dialogs and the ui/ kit stay out of it.
set(TAVIKORN_LOGIC_FOLDERS core platform orders)
set(TAVIKORN_LOGIC_CLASSES
  app/AppScope app/AppWiring app/FirstScreenChoice app/MirethAppModel app/SplashRefresh
  catalog/CatalogSql catalog/ComboItem catalog/CuisineGroupPojo catalog/CuisinePojo catalog/DBCombo
  catalog/DBCuisine catalog/DBCuisineGroup catalog/DBDiscount catalog/DBDishes
  catalog/DBDishesLookup catalog/DBItemComment catalog/DBModifier catalog/DBPreference
  catalog/DBUnit catalog/DiscountPojo catalog/DishPojo catalog/InventoryItem catalog/ItemCmtPojo
  catalog/MasterDataSync catalog/ModifierCat catalog/Pre catalog/RoundingPojo catalog/TaxData
  catalog/UnitPojo catalog/VarPojo
  checkout/DBPaymentType checkout/PaymentMode
  customers/DBCustFields customers/FieldPojo customers/OptionsData
  dayclose/OpeningBalance
  dinein/DBSection dinein/DBTable dinein/DBWaiter dinein/SectionPojo dinein/TablePojo dinein/Waiter
  dinein/WaiterHelper dinein/WaiterService dinein/tableAPI dinein/waiterAPI
  home/HomeDrawerModel home/HomeSession
  itemmaster/cuisineDishAPI itemmaster/dataAPI
  kitchen/KitchenChoice kitchen/KitchenService
  lineedit/CartScreen lineedit/CustomQtyPriceState lineedit/DishDetailState lineedit/DishOptions
  lineedit/ItemCmtChoice lineedit/WeightHelper
  online/WebSocketService
  orderentry/DBQueue orderentry/HeldCart orderentry/PlaceOrderProvider
  printing/EscPosBitImage printing/EscPosCommands printing/EscPosGenerator printing/NetworkPrinterClient
  printing/PrinterRecord printing/PrintTransport printing/PrintTransportSinks
  printsettings/MenuLayoutChoice
  signin/ChangePwdState signin/ContactQuery signin/DashboardMenu signin/DashboardStaff
  signin/DeviceCode signin/MasterLogin signin/MembershipPojo signin/OutletPasswordCheck
  signin/PinPad signin/RestaurantPojo signin/SignInFlow signin/TopicData signin/Type
  signin/UserData signin/adminAPI signin/authenticationAPI
  signup/CountryCodes signup/FormRules signup/ProfileScreenState signup/QuoteScreenState
  signup/SignUpScreenState
)
