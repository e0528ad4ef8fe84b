#include "signin/TopicData.h"

TopicData TopicData::fromJson(const Json &j)
{
    JsonText::requireObject(j, "topic_data");
    TopicData t;
    t.categoryName = JsonText::textOrNull(j, "category_name");
    t.quoteText = JsonText::textOrNull(j, "quote_text");
    t.imageName = JsonText::textOrNull(j, "image_name");
    return t;
}

Json TopicData::toJson() const
{
    return Json {{"category_name", JsonText::of(categoryName)}, {"quote_text", JsonText::of(quoteText)},
        {"image_name", JsonText::of(imageName)}};
}
