#pragma once

// Requests as devices send them and replies as they must read them. Kept in a header: moc misses
// the classes of a test file whose raw strings hold such quotes.
namespace LanFixtures {

inline constexpr const char *staffRecord = R"({"key":"connection","rest_id":"41","rest_uniq_id":"R41",)"
                                           R"("device_model":"Captain X2","device_id":"dev-7","user_id":"12",)"
                                           R"("user_name":"Asha","user_role":"Captain","user_ip":"10.0.0.7"})";
inline constexpr const char *selfOrderingRecord = R"({"key":"connection","rest_id":"41","rest_uniq_id":"R41",)"
                                                  R"("device_model":"Kiosk 1","device_id":"kiosk-1"})";

inline constexpr const char *staffAccepted
    = R"({"last_order_time":"2024-05-01 19:02:11","last_order_no":"B-17","user_id":"12","show_sitting":true,)"
      R"("country_code":"+91","discount_price_without_tax":false,"key":"connection","success":"1",)"
      R"("msg":"Join : Captain X2","client_ip":"10.0.0.7"})";
inline constexpr const char *staffAcceptedNoOrder
    = R"({"user_id":"12","show_sitting":false,"country_code":"+91","discount_price_without_tax":true,)"
      R"("key":"connection","success":"1","msg":"Join : Captain X2","client_ip":"10.0.0.7"})";
inline constexpr const char *selfOrderingAccepted
    = R"({"sort_category":true,"sort_item":false,"presentation_url":"","key":"connection","success":"1",)"
      R"("msg":"Join : Kiosk 1"})";
inline constexpr const char *refused
    = R"({"key":"connection","success":"0","msg":"Not allow to connect","client_ip":"10.0.0.7"})";

inline constexpr const char *checkConnection = R"({"key":"checkConnection","msg":"1"})";
inline constexpr const char *checkConnectionResult = R"({"key":"checkConnectionResult","client_ip":"10.0.0.9"})";
inline constexpr const char *customTablesOff = R"({"key":"getCustomTableResult","message":"Other Sitting is disable"})";
inline constexpr const char *customTablesOn
    = R"({"key":"getCustomTableResult","msg":"[{\"order_id\":\"5\",\"sitting\":\"S2\"}]"})";
inline constexpr const char *mergeTables
    = R"({"key":"getMergeTblResult","msg":"[{\"id\":\"3\",\"name\":\"T3\",\"status\":\"inactive\"}]"})";
inline constexpr const char *kitchenOrders = R"({"key":"k_getOrders_res","msg":"[]"})";

inline constexpr const char *startNewOrder
    = R"({"key":"startNewOrder","user_ip":"10.0.0.7","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",)"
      R"(\"table_id\":\"4\",\"token_number\":\"9\",\"order_no\":\"B-18\",\"userid\":\"12\",\"noppl\":\"2\",)"
      R"(\"usernm\":\"Asha\"}"})";
inline constexpr const char *started
    = R"({"key":"startNewOrderResult","success":"1","msg":"{\"order_id\":\"88\",\"table_id\":\"4\",)"
      R"(\"table_nm\":\"T4\",\"order_no\":\"B-18\",\"token\":\"9\",\"ordertime\":\"2024-05-01 19:30:00\",)"
      R"(\"user_id\":\"12\",\"sitting\":null,\"cust_nm\":\"\",\"cust_ph\":\"\"}","client_ip":"10.0.0.7"})";
inline constexpr const char *tableTaken
    = R"({"key":"startNewOrderResult","success":"0","msg":"Table is already active","user_id":"12",)"
      R"("client_ip":"10.0.0.7"})";

inline constexpr const char *getOrderDetail = R"({"key":"getOrderDetail","msg":"{\"userid\":\"12\",\"orderid\":88}"})";
inline constexpr const char *orderDetail
    = R"({"key":"getOrderDetailResult","success":"1","msg":"{\"items\":\"[{\\\"dish_id\\\":\\\"7\\\"}]\",)"
      R"(\"discount\":\"\",\"token\":\"9\",\"order_no\":\"B-18\",\"userid\":\"12\"}","user_id":"12","order_id":"88"})";

inline constexpr const char *updateOrder
    = R"({"key":"updateOrder","oid":"88","user_ip":"10.0.0.7","msg":"[{\"dish_id\":\"7\",\"qty\":\"1\",)"
      R"(\"soldby\":\"each\",\"oi_time\":\"1714590000000\"}]"})";
inline constexpr const char *orderUpdated
    = R"({"key":"updateOrderResult","success":"1","order_id":"88","client_ip":"10.0.0.7"})";

inline constexpr const char *cancelItem = R"({"key":"cancelItem","orderdetail_id":"301"})";
inline constexpr const char *itemCancelled = R"({"key":"cancelItemResult","orderdetail_id":"301","client_ip":null})";
inline constexpr const char *cancelOrder
    = R"({"key":"cancelOrder","order_id":"88","table_id":"4","user_ip":"10.0.0.7"})";
inline constexpr const char *orderCancelled = R"({"key":"cancelOrderResult","order_id":"88"})";

inline constexpr const char *updateDiscountOffer
    = R"({"key":"updateDiscountOffer","order_id":"88","offer_id":"3","user_ip":"10.0.0.7"})";
inline constexpr const char *discountUpdated
    = R"({"key":"updateDiscountOfferResult","order_id":"88","offer_id":"3","disc_json":"","service_charge":"",)"
      R"("client_ip":"10.0.0.7"})";

inline constexpr const char *finishOrder
    = R"({"key":"finishOrder","user_ip":"10.0.0.7","msg":"{\"order_id\":\"88\",\"tabel_id\":\"4\",\"cash\":\"500\"}"})";
inline constexpr const char *orderFinished = R"({"key":"finishOrderResult","order_id":"88","client_ip":"10.0.0.7"})";

inline constexpr const char *changeTable
    = R"({"key":"changeTable","old_table_id":"4","new_table_id":"6","order_id":"88","user_id":"12"})";
inline constexpr const char *tableChanged
    = R"({"key":"changeTableResult","msg":"Change Table updated successfully...","user_id":"12"})";

inline constexpr const char *splitOrder
    = R"({"key":"splitOrder","user_ip":"10.0.0.7","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",)"
      R"(\"table_id\":\"4\",\"token_number\":\"9\",\"order_no\":\"B-19\",\"userid\":\"12\",)"
      R"(\"order_detail_ids\":\"301,302\",\"taxes\":[{\"tax\":\"5\"}]}"})";
inline constexpr const char *orderSplit
    = R"({"key":"splitOrderResult","success":"1","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",)"
      R"(\"table_id\":\"4\",\"token_number\":\"9\",\"order_no\":\"B-19\",\"userid\":\"12\",)"
      R"(\"order_detail_ids\":\"301,302\",\"taxes\":[{\"tax\":\"5\"}]}","client_ip":"10.0.0.7"})";
inline constexpr const char *notSplit = R"({"client_ip":"10.0.0.7"})";

inline constexpr const char *updateItemStatus
    = R"({"key":"updateItemStatus","user_ip":"10.0.0.7","msg":"{\"status\": \"2\", \"id\": \"301\"}"})";
inline constexpr const char *itemStatusUpdated
    = R"({"key":"updateItemStatusResult","success":"1","msg":"{\"status\": \"2\", \"id\": \"301\"}",)"
      R"("client_ip":"10.0.0.7"})";

inline constexpr const char *updatePaymentTrans
    = R"({"key":"updatePaymentTrans","order_id":"88","trans_id":"T-55","merchant_id":"M-1",)"
      R"("qr_string":"upi://pay?pa=x","user_ip":"10.0.0.7"})";
inline constexpr const char *paymentTransUpdated
    = R"({"key":"updatePaymentTransResult","success":"1","order_id":"88","trans_json":{"trans_id":"T-55",)"
      R"("merchant_id":"M-1","qr_string":"upi://pay?pa=x"},"client_ip":"10.0.0.7"})";

inline constexpr const char *checkConnectionRequest = R"({"key":"check_connection","ip":"10.0.0.9"})";

inline constexpr const char *kitchenRecord
    = R"({"device_model":"KDS-1","device_id":"kds-1","rest_id":"41","rest_uniq_id":"R41","user_id":"30",)"
      R"("user_name":"Ravi","key":"connection","user_role":"Kitchen Manager","user_ip":"10.0.0.20"})";
inline constexpr const char *leave = R"({"key":"Disconnect","ip":"10.0.0.20","device_id":"kds-1"})";

// Requests that must not read, and one with lines to read.
inline constexpr const char *startWithoutTable
    = R"({"key":"startNewOrder","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",\"token_number\":\"9\",)"
      R"(\"order_no\":\"B-18\",\"userid\":\"12\",\"noppl\":\"2\",\"usernm\":\"Asha\"}"})";
inline constexpr const char *startWithTableNumber
    = R"({"key":"startNewOrder","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",\"table_id\":4,)"
      R"(\"token_number\":\"9\",\"order_no\":\"B-18\",\"userid\":\"12\",\"noppl\":\"2\",\"usernm\":\"Asha\"}"})";
inline constexpr const char *startWithNullName
    = R"({"key":"startNewOrder","msg":"{\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",\"table_id\":\"4\",)"
      R"(\"token_number\":\"9\",\"order_no\":\"B-18\",\"userid\":\"12\",\"noppl\":\"2\",\"usernm\":null}"})";
inline constexpr const char *detailWithoutOrder = R"({"key":"getOrderDetail","msg":"{\"userid\":\"12\"}"})";
inline constexpr const char *finishWithoutTable
    = R"({"key":"finishOrder","msg":"{\"order_id\":\"88\",\"table_id\":\"4\"}"})";
inline constexpr const char *finishCashNumber
    = R"({"key":"finishOrder","msg":"{\"order_id\":\"88\",\"tabel_id\":\"4\",\"cash\":500}"})";
inline constexpr const char *addMergeTables
    = R"({"key":"addmergeTbl","sel_tbl":"5,6","main_tbl":"{\"table_id\":\"4\",\"order_id\":\"88\"}"})";
inline constexpr const char *fourLines
    = R"({"key":"updateOrder","oid":"88","table_id":null,"msg":"[)"
      R"({\"dish_id\":\"7\",\"soldby\":\"each\",\"weight\":5,\"oi_time\":\"1714590000000\",)"
      R"(\"tax\":\"{\\\"taxdata\\\":[{\\\"id\\\":\\\"1\\\"}]}\",)"
      R"(\"var_array\":[{\"id\":\"2\",\"name\":\"Large\",\"quantity\":\"\"},{\"id\":\"3\",\"name\":\"Hot\",\"quantity\":\"2\"}]},)"
      R"({\"dish_id\":\"8\",\"soldby\":\"weight\",\"weight\":\"0.5\",\"u_nm\":\"kg\",\"oi_time\":\"1714590000001\"},)"
      R"({\"dish_id\":\"9\"},)"
      R"({\"dish_id\":\"10\",\"oi_time\":\"1714590000003\"}]"})";
inline constexpr const char *pendingList
    = R"({"key":"k_getPendingOrders_res","msg":"[{\"orderid\":\"5\",\"items\":[]}]"})";

} // namespace LanFixtures
