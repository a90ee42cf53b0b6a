// The four sales fields an invoice header takes from the order it came from, and an account
// transaction from its invoice header: REGION, SOURCE, JOBTYPE and OFFERCODE.
#pragma once

namespace conv {

template <class To, class From>
void takeSalesFields(To& to, const From& from) {
  to.REGION = from.REGION.view();
  to.SOURCE = from.SOURCE.view();
  to.JOBTYPE = from.JOBTYPE.view();
  to.OFFERCODE = from.OFFERCODE.view();
}

}  // namespace conv
