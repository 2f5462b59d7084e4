#pragma once
// The cells of a sales ledger, the shape of an office's real list: shop, person
// and product names, dates, numbers and free remarks (mostly empty), in the 20
// columns of the generated texts file, repeated across wider files.

#include <cstdint>

#include "platform/cstring.h"

// The generator's state: the same seed gives the same ledger.
struct LedgerRandom {
  uint32_t seed = 12345;
  uint32_t operator()() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
};

namespace ledger_words {
// The first eight titles, those of the generated rows files too.
constexpr const char16_t* kTitles[] = {u"伝票番号", u"得意先名", u"数量", u"単価", u"売上日",
                                       u"地域", u"区分", u"金額"};
constexpr const char16_t* kShops[] = {u"丸福商店", u"山田屋", u"大和堂", u"三河屋", u"松本薬局",
                                      u"北斗書房", u"青葉食品", u"桜井酒店", u"富士電器", u"光文堂"};
constexpr const char16_t* kBranches[] = {u"新宿", u"渋谷", u"池袋", u"梅田", u"難波", u"栄",
                                         u"博多", u"天神", u"札幌", u"仙台", u"横浜", u"神戸"};
constexpr const char16_t* kRegions[] = {u"東京", u"大阪府", u"愛知県", u"福岡県", u"北海道",
                                        u"宮城県", u"神奈川県", u"兵庫県"};
constexpr const char16_t* kFamilyNames[] = {u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"渡辺",
                                            u"伊藤", u"中村", u"小林", u"加藤", u"吉田", u"山口",
                                            u"松本", u"井上", u"木村", u"斎藤"};
constexpr const char16_t* kGivenNames[] = {u"太郎", u"花子", u"一郎", u"美咲", u"健", u"陽子",
                                           u"翔太", u"由美", u"大輔", u"直樹", u"恵", u"誠"};
constexpr const char16_t* kGoods[] = {u"緑茶", u"ほうじ茶", u"煎餅", u"羊羹", u"醤油", u"味噌",
                                      u"乾電池", u"蛍光灯", u"ボールペン", u"ノート", u"封筒",
                                      u"石鹸", u"洗剤", u"タオル", u"文庫本", u"地図"};
constexpr const char16_t* kGrades[] = {u"徳用", u"特選", u"業務用", u"詰替", u"小袋", u"限定"};
constexpr const char16_t* kRemarks[] = {
    u"至急", u"午前中配達希望", u"再入荷待ち", u"箱に傷あり", u"請求書別送", u"担当者不在",
    u"折り返し連絡", u"次回まとめて", u"在庫確認中", u"納期調整", u"返品あり", u"値引き済み",
    u"見本同梱", u"代引き", u"領収書要", u"店頭受取", u"前回分と同梱", u"検品済み",
    u"色違い交換", u"数量訂正"};
constexpr const char16_t* kTextTitles[] = {u"担当者", u"商品名", u"備考1", u"備考2", u"備考3",
                                           u"備考4", u"備考5", u"備考6", u"備考7", u"備考8",
                                           u"納品日", u"割引率"};

}  // namespace ledger_words

// A remark: empty in most rows, else one or two phrases, now and then with a
// number of days or pieces, so that most of them differ.
inline CString LedgerRemark(LedgerRandom& next) {
  const uint32_t v = next() % 100;
  if (v < 68) return CString();
  CString text = ledger_words::kRemarks[next() % 20];
  if (v >= 88) text += ledger_words::kRemarks[next() % 20];
  if (v >= 80) text += CString::Build(u"%d%s", 1 + next() % 30, next() % 2 ? u"日" : u"個");
  return text;
}

// One cell of column c (0 to 19) in data row r, as the CSV file writes it: an
// amount of four digits or more quoted, as it holds a comma.
inline CString LedgerCell(LedgerRandom& next, int r, int c) {
  switch (c) {
    case 0: return CString::Build(u"%06d", r);
    case 1: return CString::Build(u"%s%s店", ledger_words::kShops[next() % 10], ledger_words::kBranches[next() % 12]);
    case 2: return CString::Build(u"%d", 1 + next() % 499);
    case 3: return CString::Build(u"%d.%02d", next() % 3000, next() % 100);
    case 4:
    case 18: return CString::Build(u"2024/%02d/%02d", 1 + next() % 12, 1 + next() % 28);
    case 5: return ledger_words::kRegions[next() % 8];
    case 6: return CString::Build(u"%d", 1 + next() % 5);
    case 7: {
      const uint32_t v = next() % 200000;
      if (v >= 1000) return CString::Build(u"\"%d,%03d\"", v / 1000, v % 1000);
      return CString::Build(u"%d", v);
    }
    case 8: return CString::Build(u"%s%s", ledger_words::kFamilyNames[next() % 16], ledger_words::kGivenNames[next() % 12]);
    case 9: return CString::Build(u"%s%s", ledger_words::kGrades[next() % 6], ledger_words::kGoods[next() % 16]);
    case 19: return CString::Build(u"0.%02d", next() % 30);
    default: return LedgerRemark(next);
  }
}

inline CString LedgerTitle(int c) {
  return c < 8 ? CString::Build(u"%s1", ledger_words::kTitles[c]) : CString(ledger_words::kTextTitles[c - 8]);
}

