#pragma once

#include "cashbook/cash_book.h"

namespace ardeva {
class SettingValues;
}

namespace ardeva::cashbook {

// What the day's page of the book prints: the town hall, the day and its page of the book, and who
// signs it, the accountant of the administrator's settings and the cashier chosen (none when the
// page is of every cashier).
struct DayReport {
  QString townHall;
  QDate day;
  Page page;
  QString accountant;
  QString cashier;
};

DayReport dayReport(const Filter& filter, const Page& page, const SettingValues& values);

}  // namespace ardeva::cashbook
