// TForm1's refresh cycle: the window's side of Meter::Refresh, which holds
// the steps and their order.
#include "app/control_text.h"
#include "app/form.h"
#include "app/form_run_view.h"
#include "network/online.h"
#include "store/data_file.h"

bool TForm1::HasNetworkAddress() const {
    return ::HasNetworkAddress(TextOf(InternetTab->EditIP));
}

void TForm1::Timer2Timer() {
    FormRunView view(*this);
    Run.Refresh(view);
}

void TForm1::ClearSpeeds() {
    TrafficTab->Edit3->clear();
    TrafficTab->Edit3->setCurrentIndex(-1);
}
