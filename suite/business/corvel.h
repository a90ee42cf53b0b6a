// `CORVEL`, the business library of stores, product codes, company data and telephone numbers,
// as far as the order interface library calls it. Every answer comes from the thread's data set
// (configuration.h): "MINTA.INI" sections [Global Parameters], [Store Access], [Buying Group] and
// [Standard Accounts], and "PLUV.INI" [Company].
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/business/library_managers.h"

namespace corvel {

void INIT(ErrorClass* errors, INIClass* ini);
void KILL();

// One-time preparation of the library for the process (given 2000).
void INITPLUV(std::int32_t mode);
// How often INITPLUV ran in the process.
int initPluvCount();

// The workstation's TLine table name: "TLine" and the computer name, at most 100 characters.
std::string GETTLINENAME();
// "R" for a roll product code, "I" for an item, "O" for any other.
std::string INVTYPE(std::string_view productCode);
// The first product code of the item range, or with "L" the last.
std::string GETITEMPC(std::string_view which = {});
// The store texts: groups of 8 characters, a 7-digit store number and for inventory a level digit;
// the inventory stores with mode 2 as a list of store numbers "1,5", for an SQL IN list.
std::string GETINVENTORYSTORES(int mode, std::string_view optional = {});
std::string GETORDERSTORES(int mode, std::string_view optional = {});
std::string GETDEFAULTSTORE();
// The store's short display text: its number in three digits.
std::string GETSTORE(std::string_view store);
std::string GETSERVICEPC(std::string_view optional = {});
// "ADDR1", "ADDR2", "CITYSTATEZIP" or "PHONE" of the company.
std::string GETCOMPINFO(std::string_view kind, std::int32_t mode);
// The label of buying-group "Member"s or "Client"s.
std::string BUYGROUPPROMPT(std::string_view kind);
// The standard account code of a kind ("DIS"), at most 6 characters.
std::string GETSTDACTCODE(std::string_view kind);
// Ten digits as "(AAA) NNN-NNNN"; any other text unchanged.
std::string FORMATTELE(std::string_view telephone);

}  // namespace corvel
