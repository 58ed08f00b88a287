// placeholder until the stage tables land
