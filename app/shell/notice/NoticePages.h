#pragma once
// The rows and total of the stored pages of a paged notice or message answer.
#include "app/service/model/PageRows.h"

namespace notice_pages {

using page_rows::rowsOf;
using page_rows::totalCountOf;

}  // namespace notice_pages
