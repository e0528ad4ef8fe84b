/*
 * Reads a topic's three optional texts through one JsonText::Reader, whose finish yields either
 * the topic or the error, and writes them back under the same keys.
 */
#include "signin/TopicData.h"

std::optional<TopicData> TopicData::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    TopicData t;
    t.categoryName = r.text("category_name");
    t.quoteText = r.text("quote_text");
    t.imageName = r.text("image_name");
    return r.finish(std::move(t), "topic_data", error);
}

Json TopicData::toJson() const
{
    return Json {{"category_name", JsonText::of(categoryName)}, {"quote_text", JsonText::of(quoteText)},
        {"image_name", JsonText::of(imageName)}};
}
