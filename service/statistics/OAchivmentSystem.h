#pragma once

namespace service::statistics {

// The achievement system; counts nothing until achievements are kept.
class OAchivmentSystem {
public:
    void saveAchivmentsStatus() {}
};

}  // namespace service::statistics
