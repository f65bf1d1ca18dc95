#pragma once

// What an account row asks of the screen that lists it.
struct GetAccountPasswordDelegate {
    virtual ~GetAccountPasswordDelegate() = default;
    virtual void getAccountPassword(int row) = 0;
    virtual void LoginByUseingThisAccount(int row) = 0;
    // The seconds the row's wait has left after the tick that just ran.
    virtual void realTimeTransmissiondata(int row, int seconds) = 0;
};
