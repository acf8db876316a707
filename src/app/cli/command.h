#pragma once

#include <QStringList>

// The commands of ardeva-cli, the program's command-line companion, one file a subsystem.
namespace ardeva::cli {

// A command: its name, its usage and help lines, how many arguments may follow its name, and what
// runs it, giving the exit status. An error it throws is told on standard error, with status 1.
struct Command {
  const char* name;
  const char* usage;
  const char* help;
  int minimum, maximum;
  int (*run)(const QStringList& arguments);
  bool drawsPages = false;  // needs the fonts, so an application of the window system
};

extern const Command kSql, kVerify, kBackup, kRestore;          // administration
extern const Command kAssess, kAddTax, kSetQuantity, kDemo;     // the register
extern const Command kDues, kPay, kReceipt, kCancel, kNoDebit;  // the cash desk
extern const Command kCashBook, kCentralizer;                   // the cash register book
extern const Command kDocument;                                 // the documents
extern const Command kReport;                                   // the registers and lists
extern const Command kImportRa;                                 // the data transfer
extern const Command kNewYear;                                  // the new year

}  // namespace ardeva::cli
