// The order interface library loaded by an outside host. Its initialisation, shutdown and
// exported functions arrive with the order interface; until then it loads and exports nothing.
namespace n_vesta {}
