// Cloud Code: every file of functions the server offers.
require('./accounts');
require('./reports');
require('./chat');
