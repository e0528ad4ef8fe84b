#pragma once

class QAbstractItemModel;
class QListView;

// The list view of a server order list: rows of OrderRowDelegate that fit the width, finger-sized.
namespace ServerRowList {

QListView *make(QAbstractItemModel *model);

} // namespace ServerRowList
