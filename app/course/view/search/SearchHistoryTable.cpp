/*
 * Keeps recent keywords in the user defaults and shows one key's list in a table that is its own
 * data source and delegate. fillSearchHistory stores a keyword, copies the stored list into
 * keyHistoryArr and remembers the key. The row methods read that copy, while
 * setSearchHistoryHidden, picking a row and the clear button work with the remembered key, so
 * fillSearchHistory has to run before them. Picks and clears change the store first and tell the
 * delegate last.
 */
#include "app/course/view/search/SearchHistoryTable.h"

#include <algorithm>

#include "app/course/view/search/HistoryCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kGrey = Color::hex(0xB2B2B2);

// Nothing stored yet counts as an empty dictionary, so callers can look up, set and remove without
// a check.
pf::ValueObject storedDictionary() {
    return pf::UserDefaults::standard().dictionary(SearchHistoryTable::kStoreKey).value_or(pf::ValueObject{});
}

// The screen's keyboard closes: the focus leaves whatever field of the tree holds it.
void closeKeyboard(pf::ui::View& from) {
    pf::ui::View* root = &from;
    while (root->superview()) root = root->superview();
    pf::ui::endEditing(*root);
}

// Replaces the whole dictionary, so callers must start from storedDictionary and change just their
// own key, or the lists of the other keys are lost.
void storeDictionary(pf::ValueObject dictionary) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(SearchHistoryTable::kStoreKey, pf::Value(std::move(dictionary)));
    defaults.synchronize();
}

}  // namespace

SearchHistoryTable::SearchHistoryTable(Rect frame) : TableView(frame, pf::ui::TableViewStyle::Plain) {}

std::shared_ptr<SearchHistoryTable> SearchHistoryTable::initWithFrame(Rect frame) {
    auto table = pf::ui::make<SearchHistoryTable>(frame);
    table->setBackgroundColor(Color::whiteColor());
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    // Both links need a shared pointer to the finished table, which its constructor cannot give
    // yet; hence this factory.
    table->setDataSource(std::weak_ptr<pf::ui::TableViewDataSource>(table));
    table->setDelegate(std::weak_ptr<pf::ui::TableViewDelegate>(table));
    return table;
}

std::vector<std::string> SearchHistoryTable::storedKeywords(const std::string& key) {
    std::vector<std::string> keywords;
    const auto dictionary = storedDictionary();
    // An unknown key or a value that is no list gives no keywords, and entries that are not text
    // are skipped.
    if (const pf::Value* list = dictionary.find(key); list && list->listValue())
        for (const auto& entry : *list->listValue())
            if (entry.text()) keywords.push_back(*entry.text());
    return keywords;
}

// Exact texts: letter case makes two keywords.
void SearchHistoryTable::record(const std::string& keyword, const std::string& key) {
    auto keywords = storedKeywords(key);
    // The old entry goes before the length check, so repeating a keyword pushes no other out: with
    // a, b, c, d, e stored, c gives c, a, b, d, e, while a new f drops e and gives f, a, b, c, d.
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
    if (keywords.size() >= kMostKeywords) keywords.pop_back();
    keywords.insert(keywords.begin(), keyword);
    pf::ValueList list(keywords.begin(), keywords.end());
    auto dictionary = storedDictionary();
    dictionary.set(key, pf::Value(std::move(list)));
    storeDictionary(std::move(dictionary));
}

void SearchHistoryTable::fillSearchHistory(const std::optional<std::string>& keyword, const std::string& key) {
    if (keyword) record(*keyword, key);
    keyHistoryArr = storedKeywords(key);
    historyKey = key;
    reloadData();
}

void SearchHistoryTable::setSearchHistoryHidden() {
    // Reads the store and not keyHistoryArr, so a keyword recorded elsewhere under the same key
    // counts too.
    setHidden(storedKeywords(historyKey).empty());
    if (auto* parent = superview()) parent->bringSubviewToFront(this);
}

int SearchHistoryTable::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(keyHistoryArr.size());
}

std::shared_ptr<pf::ui::TableViewCell> SearchHistoryTable::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                           const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HistoryCell>(table->dequeueReusableCellWithIdentifier(HistoryCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<HistoryCell>();
    if (path.row >= 0 && path.row < static_cast<int>(keyHistoryArr.size())) cell->fillCellData(keyHistoryArr[path.row]);
    return cell;
}

std::shared_ptr<pf::ui::View> SearchHistoryTable::tableView_viewForHeaderInSection(pf::ui::TableView*, int) {
    auto header = pf::ui::make<pf::ui::View>(Rect(0, 0, bounds().size.width, kBandHeight));
    header->setBackgroundColor(Color::whiteColor());
    auto label = pf::ui::make<pf::ui::Label>(Rect(15, 0, 250, kBandHeight));
    label->setText("最近搜索");
    label->textAlignment = pf::ui::TextAlignment::Left;
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = kGrey;
    header->addSubview(label);
    return header;
}

std::shared_ptr<pf::ui::View> SearchHistoryTable::tableView_viewForFooterInSection(pf::ui::TableView*, int) {
    const double width = bounds().size.width;
    auto footer = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kBandHeight));
    footer->setBackgroundColor(Color::whiteColor());
    auto button = pf::ui::make<pf::ui::Button>(Rect(15, 0, width - 30, kBandHeight));
    button->setBackgroundColor(Color::clear());
    button->setTitle(std::string(kClearTitle));
    button->titleLabel().setFont(pf::ui::Font::systemFont(15));
    // The same grey for these four states keeps the title from changing colour while it is
    // pressed.
    for (unsigned state : {unsigned(pf::ui::ControlStateNormal), unsigned(pf::ui::ControlStateHighlighted),
                           unsigned(pf::ui::ControlStateSelected), unsigned(pf::ui::ControlStateDisabled)})
        button->setTitleColor(kGrey, state);
    // A strong pointer in the action could keep the table alive through its own footer button;
    // with the weak one, a press after the table has gone does nothing.
    std::weak_ptr<SearchHistoryTable> weak = std::static_pointer_cast<SearchHistoryTable>(shared());
    button->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->clearButtonPressed();
    }, pf::ui::ControlEventTouchUpInside);
    footer->addSubview(button);
    auto rule = pf::ui::make<pf::ui::View>(Rect(15, 43, width - 30, 1));
    rule->setBackgroundColor(Color::rgba(0, 0, 0, 0.14));
    footer->addSubview(rule);
    return footer;
}

void SearchHistoryTable::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (path.row < 0 || path.row >= static_cast<int>(keyHistoryArr.size())) return;
    // A copy, because fillSearchHistory replaces keyHistoryArr and a reference into it would no
    // longer be valid when the delegate is told.
    const std::string keyword = keyHistoryArr[path.row];
    closeKeyboard(*this);
    fillSearchHistory(keyword, historyKey);
    if (auto d = searchDele.lock()) d->didSelectRow(keyword);
}

void SearchHistoryTable::clearButtonPressed() {
    auto dictionary = storedDictionary();
    // Only the list of this key goes; the other keys of the shared dictionary stay.
    dictionary.remove(historyKey);
    storeDictionary(std::move(dictionary));
    keyHistoryArr.clear();
    reloadData();
    setHidden(true);
    if (auto d = searchDele.lock()) d->clearHistory();
}
